#pragma once
// "MapScene", built in code: the map camera with its touch control, the 121 city icons
// placed from the map data, the map's display and the window stack with the map's
// windows. The game's scene list registers it beside "MainScene".
namespace castra {

class MapController;

// The map's window templates (colony defence, victory tracks). Safe to call again.
void RegisterMapResources();
// Builds the map's objects in the current world; returns its controller.
MapController* BuildMapScene();

}  // namespace castra
