# The game is deterministic under a fixed seed and a fixed step, on every
# build and every machine: tests, the simulator, replays and the server all
# rely on the same floating-point results everywhere. Two things break that:
# fused multiply-adds (GCC contracts a*b+c by default wherever the target has
# FMA, as -march=x86-64-v3 or aarch64 do) and fast-math, which lets the
# compiler reorder arithmetic at will. Every target is compiled with
# contraction off, and a build whose flags ask for either is refused.

set(ASTRO_DETERMINISM_FLAGS -ffp-contract=off)

# Flags that change floating-point results from one build to the next.
set(ASTRO_NONDETERMINISTIC_FLAGS
    -ffast-math -Ofast -ffp-contract=fast -funsafe-math-optimizations -fassociative-math -freciprocal-math
    -fno-signed-zeros -ffinite-math-only)

# Refuses the configuration when `flags` (one string or a list) holds any
# of them; `where` names the variable for the message.
function(astro_refuse_nondeterministic_flags flags where)
  string(REPLACE " " ";" words "${flags}")
  foreach(word IN LISTS words)
    if(word IN_LIST ASTRO_NONDETERMINISTIC_FLAGS)
      message(FATAL_ERROR
              "${where} holds ${word}: it changes floating-point results between builds, and the game must "
              "play the same on every build (replays, golden logs, the server). Remove it.")
    endif()
  endforeach()
endfunction()

# Checks every place a flag can come from once the whole tree is read, so a
# flag added by any folder is caught too.
function(astro_check_determinism)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  foreach(var CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_${config} CMAKE_C_FLAGS CMAKE_C_FLAGS_${config})
    astro_refuse_nondeterministic_flags("${${var}}" ${var})
  endforeach()
  get_property(options DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  astro_refuse_nondeterministic_flags("${options}" "the compile options")
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(options)
        astro_refuse_nondeterministic_flags("${options}" "the compile options of ${target}")
      endif()
    endif()
  endforeach()
endfunction()
