#include "Simulator.h"

int runSimulator(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    return 2;
}
