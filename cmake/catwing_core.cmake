# The game library, catwing_core: every piece of the game but the entry point.
# Included by the game's build and by the fuzz build, which adds its own
# instrumentation to the same library.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ALLEGRO REQUIRED IMPORTED_TARGET allegro)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
find_package(Threads REQUIRED)

set(CATWING_DATAFILE_PASSWORD "zirvok" CACHE STRING "password of the game's datafiles")
set(CATWING_WARNINGS -Wall -Wextra)

get_filename_component(CATWING_SRC ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS ${CATWING_SRC}/*.cpp)
list(REMOVE_ITEM CORE_SOURCES ${CATWING_SRC}/main.cpp)
add_library(catwing_core STATIC ${CORE_SOURCES})
target_include_directories(catwing_core PUBLIC ${CATWING_SRC})
target_compile_options(catwing_core PRIVATE ${CATWING_WARNINGS})
# A replay is the same game in every build and on every machine: no build may
# fuse a multiply and an add into one differently rounded step (compilers do by
# default where the processor has the instruction).
target_compile_options(catwing_core PRIVATE -ffp-contract=off)
# An installed binary finds its data from its own place: the prefix may move.
file(RELATIVE_PATH CATWING_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/catwing)
target_compile_definitions(catwing_core PRIVATE CATWING_DATAFILE_PASSWORD="${CATWING_DATAFILE_PASSWORD}"
  CATWING_DONNEES_DEPUIS_BIN="${CATWING_DATA_FROM_BIN}")
target_link_libraries(catwing_core PUBLIC PkgConfig::ALLEGRO PkgConfig::SDL2 PkgConfig::OPENMPT PkgConfig::X11 PkgConfig::PNG PkgConfig::ENET Threads::Threads z m)
