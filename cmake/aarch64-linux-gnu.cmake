# Cross-compiling the simulator for aarch64 with Debian's cross compiler
# (g++-aarch64-linux-gnu), against the arm64 libraries that
# scripts/install-deps.sh --aarch64 unpacks into build/aarch64-sysroot; the
# C and C++ libraries are the cross compiler's own. Used with
# -DASTRO_SIM_ONLY=ON by scripts/determinism.sh aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(ASTRO_AARCH64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/aarch64-sysroot)
get_filename_component(ASTRO_AARCH64_SYSROOT ${ASTRO_AARCH64_SYSROOT} ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH ${ASTRO_AARCH64_SYSROOT} /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${ASTRO_AARCH64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ASTRO_AARCH64_SYSROOT})

set(CMAKE_CXX_FLAGS_INIT "-isystem ${ASTRO_AARCH64_SYSROOT}/usr/include")
# The libraries are found at run time through the same folder
# (qemu-aarch64 -L /usr/aarch64-linux-gnu gives the C library).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath,${ASTRO_AARCH64_SYSROOT}/usr/lib/aarch64-linux-gnu")
