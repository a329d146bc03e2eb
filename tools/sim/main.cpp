// astrorescue-sim: runs the game headless at a fixed step (see Simulator.h).
#include "Simulator.h"

int main(int argc, char** argv) { return runSimulator(argc, argv); }
