# Box2D for the desktop build. With PACHINKO_BOX2D_SOURCE (Debian's source package of the
# version Debian ships, which scripts/build fetches) it is compiled here, static, with its
# per-step profiling timers made free: b2World::Step reads the clock about a dozen times a step
# for figures nothing reads, and that was a sixth of a simulated play. The simulation itself is
# the same code with the same floating-point results as Debian's library, which a build
# without the source links instead.
set(PACHINKO_BOX2D_SOURCE "" CACHE PATH "Box2D's source tree to build (empty: the system's library)")
if(NOT PACHINKO_BOX2D_SOURCE)
  find_package(box2d REQUIRED)
  return()
endif()
file(GLOB PACHINKO_BOX2D_FILES CONFIGURE_DEPENDS "${PACHINKO_BOX2D_SOURCE}/src/*/*.cpp")
if(NOT PACHINKO_BOX2D_FILES)
  message(FATAL_ERROR "PACHINKO_BOX2D_SOURCE: no Box2D sources in ${PACHINKO_BOX2D_SOURCE}/src")
endif()
add_library(pachinko_box2d STATIC ${PACHINKO_BOX2D_FILES})
target_include_directories(pachinko_box2d SYSTEM PUBLIC "${PACHINKO_BOX2D_SOURCE}/include")
target_include_directories(pachinko_box2d PRIVATE "${PACHINKO_BOX2D_SOURCE}/src")
# Their code, their warnings: ours are errors, theirs are not ours to fix.
target_compile_options(pachinko_box2d PRIVATE -w)
# A simulated play is two thirds Box2D. Optimised builds compile it at -O3, with no errno for
# sqrtf, and link it with link-time optimisation (its solver calls across its files): a few per
# cent a play each. None of it lets the compiler reorder or fuse floating-point arithmetic
# (no fast-math, no FMA on the x86-64 baseline), so the results stay bit for bit those of
# Debian's build.
target_compile_options(pachinko_box2d PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-O3;-fno-math-errno>")
include(CheckIPOSupported)
check_ipo_supported(RESULT pachinko_box2d_lto OUTPUT pachinko_box2d_lto_why LANGUAGES CXX)
if(pachinko_box2d_lto)
  set_target_properties(pachinko_box2d PROPERTIES INTERPROCEDURAL_OPTIMIZATION_RELEASE ON
                                                  INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON)
endif()
# The timer's file keeps a free timer for systems it has no clock for: it gets that one.
set_source_files_properties("${PACHINKO_BOX2D_SOURCE}/src/common/b2_timer.cpp"
                            PROPERTIES COMPILE_OPTIONS "-U__linux__;-U__APPLE__")
add_library(box2d::box2d ALIAS pachinko_box2d)
