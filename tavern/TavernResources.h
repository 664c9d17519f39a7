#pragma once
// The tavern's templates under their resource paths: the building with its world icon and
// bartender ("Tavern/Tavern"), the tavern window ("Tavern/TavernChallenges"), the completed
// window ("Tavern/CanvasTavernCompleted") and the bars' separator mark.
namespace castra {

class TavernResources {
 public:
  static void Register();
};

}  // namespace castra
