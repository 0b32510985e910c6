# Panel artwork: drawn at build time by generate.py and compiled into a JUCE binary-data target.
#
#   include(tools/panelart/PanelArt.cmake)
#   velmorafx_add_panel_art(VelmoraFXArt)
#   target_link_libraries(<editor target> PRIVATE VelmoraFXArt)
#   velmorafx_add_panel_layout(<editor target>)
#
# Resources are looked up by file name with '.' turned into '_' (approved_png, dialdrive_jpg,
# FigtreeRegular_ttf, textlayout_json, ...). The generator reruns only when one of its scripts, the
# text layout or the font changes.
#
# Needs a Python 3 with numpy, Pillow and fontTools (Debian: python3-numpy python3-pil
# python3-fonttools; set VELMORAFX_PANELART_PYTHON to pick another interpreter) and the npm package
# @fontsource/figtree (`npm ci` in the repository root).

include_guard(GLOBAL)

set(VELMORAFX_PANELART_DIR "${CMAKE_CURRENT_LIST_DIR}")
get_filename_component(_velmorafx_repo_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

set(VELMORAFX_FIGTREE_WOFF
    "${_velmorafx_repo_root}/node_modules/@fontsource/figtree/files/figtree-latin-400-normal.woff"
    CACHE FILEPATH "Figtree Regular (latin) web font the panel font is converted from")

function(_velmorafx_panelart_python out_var)
  set(candidates "${VELMORAFX_PANELART_PYTHON}" /usr/bin/python3)
  find_program(_velmorafx_python3 NAMES python3)
  list(APPEND candidates "${_velmorafx_python3}")
  foreach(python IN LISTS candidates)
    if(python AND EXISTS "${python}")
      execute_process(COMMAND "${python}" -c "import numpy, PIL, fontTools"
                      RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
      if(result EQUAL 0)
        set(${out_var} "${python}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "The panel artwork needs Python 3 with numpy, Pillow and fontTools "
                      "(apt-get install python3-numpy python3-pil python3-fonttools), "
                      "or set VELMORAFX_PANELART_PYTHON.")
endfunction()

function(_velmorafx_panelart_font)
  if(EXISTS "${VELMORAFX_FIGTREE_WOFF}")
    return()
  endif()
  find_program(_velmorafx_npm NAMES npm)
  if(_velmorafx_npm)
    message(STATUS "Fetching the panel font (npm ci)")
    execute_process(COMMAND "${_velmorafx_npm}" ci --no-audit --no-fund
                    WORKING_DIRECTORY "${_velmorafx_repo_root}" RESULT_VARIABLE result)
  endif()
  if(NOT EXISTS "${VELMORAFX_FIGTREE_WOFF}")
    message(FATAL_ERROR "Panel font not found at ${VELMORAFX_FIGTREE_WOFF}: run `npm ci` in "
                        "${_velmorafx_repo_root} or set VELMORAFX_FIGTREE_WOFF.")
  endif()
endfunction()

function(velmorafx_add_panel_art target)
  _velmorafx_panelart_python(python)
  _velmorafx_panelart_font()

  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/panelart")
  set(layout "${_velmorafx_repo_root}/resources/layout/textlayout.json")
  file(GLOB scripts CONFIGURE_DEPENDS "${VELMORAFX_PANELART_DIR}/*.py")
  list(REMOVE_ITEM scripts "${VELMORAFX_PANELART_DIR}/layout_header.py")

  # The files the generator writes, as it lists them (the knobs' film strips are named in its
  # geometry); the build is configured afresh when the list can have changed.
  execute_process(COMMAND "${python}" -B "${VELMORAFX_PANELART_DIR}/generate.py" --list
                  OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The panel artwork generator could not list the files it writes")
  endif()
  string(REPLACE "\n" ";" names "${names}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${VELMORAFX_PANELART_DIR}/generate.py" "${VELMORAFX_PANELART_DIR}/geometry.py")
  set(outputs)
  foreach(name IN LISTS names)
    list(APPEND outputs "${out_dir}/${name}")
  endforeach()

  # juce_add_binary_data insists that its files exist when the project is configured, but the
  # artwork is only drawn by the build. Stand-ins dated 1970 satisfy the check and are always older
  # than the scripts, so the first build replaces them.
  file(MAKE_DIRECTORY "${out_dir}")
  execute_process(
    COMMAND "${python}" -B -c
      "import os, sys\nfor p in sys.argv[1:]:\n    if not os.path.exists(p):\n        open(p, 'wb').close()\n        os.utime(p, (0, 0))"
      ${outputs}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not prepare ${out_dir}")
  endif()

  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${python}" -B "${VELMORAFX_PANELART_DIR}/generate.py"
            --out "${out_dir}" --layout "${layout}" --font-woff "${VELMORAFX_FIGTREE_WOFF}"
            --version "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}"
    DEPENDS ${scripts} "${layout}" "${VELMORAFX_FIGTREE_WOFF}"
    COMMENT "Drawing the panel artwork"
    VERBATIM)

  juce_add_binary_data(${target} SOURCES ${outputs} "${layout}")
  # Where the drawn files are, for what is made from them (the desktop icon).
  set_target_properties(${target} PROPERTIES VELMORAFX_PANELART_OUTPUT_DIR "${out_dir}")

  # juceaide re-encodes only when its list of files changes; make it follow the artwork as well.
  add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode/BinaryData1.cpp"
    APPEND
    DEPENDS ${outputs} "${layout}")
endfunction()

# The placement tables the artwork is drawn from (knobs, keys, number windows, jacks, faceplate
# columns), written by layout_header.py as PanelLayout.h for `target` to include: the panel is drawn
# and hit-tested from one source.
function(velmorafx_add_panel_layout target)
  _velmorafx_panelart_python(python)
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/panellayout")
  set(header "${out_dir}/PanelLayout.h")
  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${python}" -B "${VELMORAFX_PANELART_DIR}/layout_header.py" --out "${header}"
    DEPENDS "${VELMORAFX_PANELART_DIR}/layout_header.py" "${VELMORAFX_PANELART_DIR}/geometry.py"
    COMMENT "Writing the panel layout tables"
    VERBATIM)
  target_sources(${target} PRIVATE "${header}")
  target_include_directories(${target} PUBLIC "${out_dir}")
endfunction()

# The Standalone's desktop icon, drawn by icon.py from a knob of the artwork of `art_target`:
#   velmorafx_add_panel_icon(<target> <art target> <output .png> <size>)
function(velmorafx_add_panel_icon target art_target output size)
  _velmorafx_panelart_python(python)
  get_target_property(art_dir ${art_target} VELMORAFX_PANELART_OUTPUT_DIR)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${python}" -B "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icon.py"
            --strip "${art_dir}/dialdrive.jpg" --out "${output}" --size ${size}
    DEPENDS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icon.py" "${art_dir}/dialdrive.jpg"
    COMMENT "Drawing the desktop icon"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
  add_dependencies(${target} ${art_target})
endfunction()
