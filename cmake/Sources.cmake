# Which sources each build compiles, in one place for the desktop, headless
# and browser builds (and the fuzz targets). Every source under engine/,
# src/ and tools/sim/ belongs to every build unless a list below names it:
#
#   sdl      the desktop's window, input and sound on SDL2 (engine_sdl)
#   native   Linux without SDL: the fast PNG reader and writer, XML property
#            lists, the asset folders beside the program, key names, the
#            renderer that composes into memory or a window output
#   web      the browser's counterparts (emscripten)
#
# A new platform source goes into its list here; nothing else chooses.
set(ASTRO_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

set(ASTRO_ENGINE_SDL_SOURCES
    audio/SdlAudioEngine.cpp
    platform/DesktopInput.cpp
    platform/DesktopPlatform.cpp
    platform/FullscreenSwitch.cpp
    platform/PresenterChoice.cpp
    render/SdlWindowOutput.cpp)
set(ASTRO_ENGINE_NATIVE_SOURCES
    data/PlistXmlReader.cpp
    platform/AssetSearchPaths.cpp
    platform/KeyNames.cpp
    render/PngDecoder.cpp
    render/PngEncoder.cpp
    render/Renderer.cpp)
set(ASTRO_ENGINE_WEB_SOURCES
    audio/WebAudioEngine.cpp
    platform/WebAssetSearchPaths.cpp
    platform/WebKeyNames.cpp
    platform/WebPlatform.cpp
    render/RendererWeb.cpp)
# The game's program entry; the browser has its own (web/main.cpp).
set(ASTRO_GAME_NATIVE_SOURCES app/main.cpp)
# The simulator's command line: what the browser, which shares the
# simulator's session and replay commands with it, leaves out. Its
# leaderboard client needs the server's libraries; a simulator built
# without them (ASTRO_SIM_ONLY) says so instead.
set(ASTRO_SIM_NATIVE_SOURCES
    AutopilotReport.cpp
    AutopilotReportOptions.cpp
    RecordsCommand.cpp
    Simulator.cpp
    main.cpp)
set(ASTRO_SIM_CLIENT_SOURCES ServerCommands.cpp)
set(ASTRO_SIM_NOCLIENT_SOURCES NoServerCommands.cpp)

# astro_sources(<folder> <part> <var>): full paths of the sources of
# engine, src or tools/sim (folder) that one part takes: `shared` (what
# every build compiles) or one of the lists above (`sdl`, `native`, `web`,
# `client`, `noclient`).
function(astro_sources folder part out)
  set(dir ${ASTRO_ROOT}/${folder})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(lists "")
  if(folder STREQUAL "engine")
    set(lists SDL NATIVE WEB)
    set(prefix ASTRO_ENGINE)
  elseif(folder STREQUAL "src")
    set(lists NATIVE)
    set(prefix ASTRO_GAME)
    # src/online is a library of its own: the desktop's client of the
    # leaderboard server (the browser's is web/shell/online.js).
    list(FILTER all EXCLUDE REGEX "/src/online/[^/]+\\.cpp$")
  elseif(folder STREQUAL "tools/sim")
    set(lists NATIVE CLIENT NOCLIENT)
    set(prefix ASTRO_SIM)
  else()
    message(FATAL_ERROR "astro_sources: no source lists for ${folder}")
  endif()
  set(chosen "")
  set(shared ${all})
  foreach(list ${lists})
    set(files ${${prefix}_${list}_SOURCES})
    list(TRANSFORM files PREPEND ${dir}/)
    foreach(file ${files})
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "cmake/Sources.cmake names ${file}, which does not exist")
      endif()
    endforeach()
    list(REMOVE_ITEM shared ${files})
    string(TOLOWER ${list} name)
    if(name STREQUAL part)
      set(chosen ${files})
    endif()
  endforeach()
  if(part STREQUAL "shared")
    set(chosen ${shared})
  endif()
  set(${out} ${chosen} PARENT_SCOPE)
endfunction()
