#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

int main(int argc, char** argv) {
  engine::World world;
  int frames = 60;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  world.RunFrames(frames);
  std::printf("castra: ran %d frames headless\n", frames);
  return 0;
}
