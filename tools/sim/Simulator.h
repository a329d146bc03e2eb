// The headless simulator: the real game code without a window or sound
// device, at a fixed 1/60 s step and a fixed random seed, printing one JSON
// line per event. Commands: "levels" (the catalogue as JSON) and "run".
#pragma once

// Exit codes: 0 success, 2 bad arguments.
int runSimulator(int argc, char** argv);
