cmake_minimum_required(VERSION 3.25)

# Fails when a library includes one above or beside it: every arrow between the game's libraries
# points down, so a lower one builds, tests and changes without the ones built on it.
#
#   cmake -DNS_SOURCE_DIR=<tree> -P tools/check_layers.cmake
#
# Each rule names a folder and the folders its sources may include, besides its own. A source is
# judged by the longest rule folder it lies in; an allowed folder covers everything under it
# ("engine" allows every engine library). Only the project's own quoted includes are read
# (system headers and outside packages are not layers). tests/ and bench/ may include anything,
# so they have no rule. A new library gets a line here next to its neighbours; a source that lies
# in no rule's folder fails the check until it has one.

set(NS_LAYER_RULES
  # folder                 | may include
  "engine/math             | "
  "engine/core             | engine/math"
  "engine/geometry         | engine/math engine/core"
  "engine/prefs            | engine/math engine/core"
  "engine/audio            | engine/math engine/core"
  "engine/input            | engine/math engine/core"
  "engine/render           | engine/math engine/core engine/geometry"
  "engine/ui               | engine/math engine/core engine/render"
  "engine/physics          | engine/math engine/core engine/geometry"
  "engine/nav              | engine/math engine/core engine/geometry"
  "engine/anim             | engine/math engine/core engine/geometry engine/render"
  "engine/app              | engine/math engine/core engine/geometry engine/render engine/ui engine/input engine/audio"
  # Web requests (libcurl private; no public header includes it).
  "engine/net              | engine/math engine/core"
  # The packages the game is built into sit side by side on the engine, never on each other.
  "platform/analytics      | engine"
  "platform/ads_sdk        | engine"
  "platform/character      | engine"
  "platform/dialogs        | engine"
  "platform/drone          | engine"
  "platform/notifications  | engine"
  "platform/timeline       | engine"
  "platform/track          | engine"
  "platform/vehicles       | engine"
  # The remote-configuration service.
  "platform/remote_config  | engine"
  # The game's own libraries: the saved-key catalogue under all of them, then services, ads and
  # the game itself.
  "keys                    | "
  "services                | engine platform keys"
  "ads                     | engine platform keys services"
  "game                    | engine platform keys services ads"
  # The economy sits on the session (it dresses the player through GameManager) and the flow.
  "game/economy            | engine platform keys services ads game"
  "scenes                  | engine platform keys services ads game"
  # The scenario language reaches the game only through its host interface.
  "app/scenario            | engine/math engine/core"
  "app                     | engine platform keys services ads game scenes"
)
set(NS_LAYER_ROOTS engine platform keys services ads game scenes app tests bench)

if(NOT NS_SOURCE_DIR)
  get_filename_component(NS_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Splits the table into parallel lists: _folders and, per folder, _allowed_<index>.
set(_folders "")
set(_index 0)
foreach(rule IN LISTS NS_LAYER_RULES)
  string(REPLACE "|" ";" _parts "${rule}")
  list(GET _parts 0 _folder)
  list(GET _parts 1 _allowed)
  string(STRIP "${_folder}" _folder)
  string(STRIP "${_allowed}" _allowed)
  string(REGEX REPLACE "[ \t]+" ";" _allowed "${_allowed}")
  list(APPEND _folders "${_folder}")
  set(_allowed_${_index} "${_folder};${_allowed}")
  math(EXPR _index "${_index} + 1")
endforeach()

# OUT: the index of the longest rule folder PATH lies in, or -1.
function(ns_layer_rule_of path out)
  set(best -1)
  set(best_length 0)
  set(i 0)
  foreach(folder IN LISTS _folders)
    string(LENGTH "${folder}" length)
    if((path MATCHES "^${folder}/") AND length GREATER best_length)
      set(best ${i})
      set(best_length ${length})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# OUT: empty when SOURCE may include INCLUDED, else the rule it breaks, spelled for the message.
function(ns_layer_verdict source included out)
  set(${out} "" PARENT_SCOPE)
  if(included MATCHES "(^|/)\\.\\.(/|$)")
    set(${out} "includes name the file from the tree's root, without ..; " PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[^/]+" root "${included}")
  if(NOT root IN_LIST NS_LAYER_ROOTS)
    return()  # an outside package's header, or a file beside the source
  endif()
  ns_layer_rule_of("${source}" rule)
  if(rule EQUAL -1)
    return()
  endif()
  foreach(allowed IN LISTS _allowed_${rule})
    if(allowed AND included MATCHES "^${allowed}/")
      return()
    endif()
  endforeach()
  list(GET _folders ${rule} folder)
  set(allowed_list ${_allowed_${rule}})
  list(REMOVE_AT allowed_list 0)
  list(JOIN allowed_list " " allowed_text)
  if(NOT allowed_text)
    set(allowed_text "nothing else: it is the bottom layer")
  endif()
  set(${out} "${folder} may include only itself and ${allowed_text}" PARENT_SCOPE)
endfunction()

# The rule matcher checks itself first, so a broken pattern cannot pass the whole tree quietly.
foreach(probe
    "engine/math/vector3.h|engine/core/log.h|refuse"
    "engine/core/log.h|engine/math/vector3.h|allow"
    "engine/render/mesh_renderer.h|engine/ui/canvas.h|refuse"
    "platform/character/ragdoll.h|platform/vehicles/vehicle_body.h|refuse"
    "services/lab_analytics.cpp|game/flow/session/level.h|refuse"
    "app/scenario/script.h|engine/render/camera.h|refuse"
    "app/game_host.cpp|scenes/game_scenes.h|allow"
    "engine/nav/nav_mesh.cpp|engine/nav/../render/mesh.h|refuse"
    "game/world/ai_manager.cpp|SDL.h|allow")
  string(REPLACE "|" ";" probe "${probe}")
  list(GET probe 0 source)
  list(GET probe 1 included)
  list(GET probe 2 expected)
  ns_layer_verdict("${source}" "${included}" verdict)
  if((expected STREQUAL "refuse" AND NOT verdict) OR (expected STREQUAL "allow" AND verdict))
    message(FATAL_ERROR "layer check: the rule matcher got ${source} -> ${included} wrong (expected ${expected})")
  endif()
endforeach()

set(_globs "")
foreach(root IN LISTS NS_LAYER_ROOTS)
  if(NOT root STREQUAL "tests" AND NOT root STREQUAL "bench")
    list(APPEND _globs "${NS_SOURCE_DIR}/${root}/*.h" "${NS_SOURCE_DIR}/${root}/*.cpp")
  endif()
endforeach()
file(GLOB_RECURSE _sources RELATIVE "${NS_SOURCE_DIR}" ${_globs})
list(SORT _sources)
if(NOT _sources)
  message(FATAL_ERROR "layer check: no sources found under ${NS_SOURCE_DIR}")
endif()

set(_broken 0)
foreach(source IN LISTS _sources)
  ns_layer_rule_of("${source}" rule)
  if(rule EQUAL -1)
    message("layer check: ${source} lies in no rule's folder; give its library a line in the table")
    math(EXPR _broken "${_broken} + 1")
    continue()
  endif()
  file(STRINGS "${NS_SOURCE_DIR}/${source}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS _lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    ns_layer_verdict("${source}" "${included}" verdict)
    if(verdict)
      message("layer check: ${source} includes \"${included}\": ${verdict}")
      math(EXPR _broken "${_broken} + 1")
    endif()
  endforeach()
endforeach()
if(_broken GREATER 0)
  message(FATAL_ERROR "layer check: ${_broken} problem(s): includes must point down the layers (rules in tools/check_layers.cmake)")
endif()
