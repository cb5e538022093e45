# vantorel_target_defaults(target): warnings, and -Werror when VANTOREL_WERROR is on.
# The bowling simulation must compute the same throw on every build, so no target may use
# fast-math or any other flag that lets the compiler reassociate floating-point operations.
function(vantorel_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Wunused -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2
    -Wimplicit-fallthrough -Wmissing-declarations)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=compatible-local -Wmisleading-indentation -Wduplicated-cond
      -Wlogical-op -ffp-contract=off)
  else()
    target_compile_options(${target} PRIVATE -Wshadow -ffp-contract=off)
  endif()
  if(VANTOREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vantorel_library(name SOURCES ... DEPS ...): one static library per module folder.
# The include root is the repository, so headers are named by path: "engine/core/String.h".
function(vantorel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vantorel_target_defaults(${name})
endfunction()

# vantorel_executable(name SOURCES ... DEPS ...)
function(vantorel_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  vantorel_target_defaults(${name})
endfunction()
