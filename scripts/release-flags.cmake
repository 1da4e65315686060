# Initial cache of the Release build of scripts/test: -O2, as Debian builds
# its packages (g++ compiles the library about 10% faster than at CMake's
# -O3), with line tables for the call-stack tests.
set(CMAKE_C_FLAGS_RELEASE "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
