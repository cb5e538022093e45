# vantorel_check_layers(MODULES <lowest> ... <highest> [ENGINE_ONLY <module> ...])
#
# The libraries form a tree that follows the module list: a library may link libraries of its own
# module and of modules listed before it, never one of a module listed after it (that link would
# make a lower layer depend on a higher one and, sooner or later, a cycle). A module named under
# ENGINE_ONLY may link only engine/ modules, puzzles/resources and imported libraries that are
# not SDL, so that it can be owned by any program above it. The same holds for the `#include "..."`
# lines of each module's sources: a header of a module above is a dependency the links would not
# show until someone linked it. Violations stop the configure step.

# The module (of modules) that owns path, a file below the project folder named relative to it:
# the longest module folder it lies in, or "" when it lies in none.
function(_vantorel_owner path modules out)
  set(owner "")
  foreach(module IN LISTS modules)
    string(LENGTH "${module}/" length)
    string(LENGTH "${owner}" ownerLength)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${module}/" AND length GREATER ownerLength)
      set(owner ${module})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# Appends to problems (in the caller) each include of a module's own sources that names a header
# of a module listed after it, or, for an engine-only module, one outside the engine.
function(_vantorel_check_includes modules engineOnly)
  set(found "")
  foreach(module IN LISTS modules)
    list(FIND modules ${module} level)
    file(GLOB_RECURSE sources RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${module}/*.h ${PROJECT_SOURCE_DIR}/${module}/*.cpp)
    foreach(source IN LISTS sources)
      _vantorel_owner(${source} "${modules}" sourceModule)
      if(NOT sourceModule STREQUAL module)
        continue() # a file of a module nested in this one's folder
      endif()
      file(STRINGS ${PROJECT_SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        _vantorel_owner(${header} "${modules}" headerModule)
        if(headerModule STREQUAL "" OR headerModule STREQUAL module)
          continue()
        endif()
        list(FIND modules ${headerModule} headerLevel)
        if(headerLevel GREATER level)
          string(APPEND found
                 "\n  ${source} (${module}) includes ${header} of ${headerModule}, a module above it")
        elseif(module IN_LIST engineOnly AND NOT headerModule MATCHES "^engine/"
               AND NOT headerModule STREQUAL "puzzles/resources")
          string(APPEND found
                 "\n  ${source} (${module}) includes ${header} of ${headerModule}, outside the engine")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(problems "${problems}${found}" PARENT_SCOPE)
endfunction()

function(vantorel_check_layers)
  cmake_parse_arguments(ARG "" "" "MODULES;ENGINE_ONLY" ${ARGN})
  set(problems "")
  foreach(module IN LISTS ARG_MODULES)
    list(FIND ARG_MODULES ${module} level)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${module} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "LIBRARY$")
        continue()
      endif()
      set(links "")
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(value ${target} ${property})
        if(value)
          list(APPEND links ${value})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES links)
      foreach(link IN LISTS links)
        if(NOT TARGET ${link})
          continue()
        endif()
        get_target_property(imported ${link} IMPORTED)
        if(imported)
          if(module IN_LIST ARG_ENGINE_ONLY AND link MATCHES "SDL")
            string(APPEND problems "\n  ${target} (${module}) links ${link}")
          endif()
          continue()
        endif()
        get_target_property(linkDir ${link} SOURCE_DIR)
        file(RELATIVE_PATH linkModule ${PROJECT_SOURCE_DIR} ${linkDir})
        list(FIND ARG_MODULES "${linkModule}" linkLevel)
        if(linkLevel GREATER level)
          string(APPEND problems
                 "\n  ${target} (${module}) links ${link} of ${linkModule}, a module above it")
        elseif(module IN_LIST ARG_ENGINE_ONLY AND NOT linkModule MATCHES "^engine/"
               AND NOT linkModule STREQUAL "puzzles/resources" AND NOT linkModule STREQUAL module)
          string(APPEND problems
                 "\n  ${target} (${module}) links ${link} of ${linkModule}, outside the engine")
        endif()
      endforeach()
    endforeach()
  endforeach()
  _vantorel_check_includes("${ARG_MODULES}" "${ARG_ENGINE_ONLY}")
  if(problems)
    message(FATAL_ERROR "Library layering broken:${problems}\n"
                        "Move the code down a layer or reorder the module list.")
  endif()
endfunction()
