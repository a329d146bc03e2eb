// The page's test hook (the page opened with "?test"): the simulator's
// session run in the browser, so tests can compare it with the native
// simulator step for step. From JavaScript:
//   Module.ccall('astro_test_start', 'number',
//                ['number','number','number','number','number','string'],
//                [area, level, seed, width, height, inputScript])  area 0: from the logo
//   Module.ccall('astro_test_advance', null, ['number'], [steps])
//   Module.ccall('astro_test_frame', 'number')   -> pointer to width x height RGBA8
//   Module.ccall('astro_test_events', 'string')  -> the event lines so far
//   Module.ccall('astro_test_finish', 'string')  -> the summary line, ends the run
//   Module.ccall('astro_test_replay', 'string')  -> the replay recorded by the
//                                                   last run, in hex
//   Module.ccall('astro_test_fingerprint', 'string') -> astrorescue-sim fingerprint's line
// The input script is the simulator's --input text. Every run is recorded,
// so the native simulator can verify what the browser played.
#pragma once

class WebTestHook {
  public:
    // Tells the page the hook is ready (window.astroTestReady = true).
    static void announce();
};
