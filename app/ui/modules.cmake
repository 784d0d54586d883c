# The screens and the shared views, one QML module per folder of ui/: a
# static library velmor_ui_<folder> with the module Velmor.<Name>, its
# sources, QML files and resources listed by the folder's sources.cmake
# (paths relative to app/), its files at qrc:/qt/qml/Velmor/<Name>/. A module
# names the modules whose C++ or QML it uses (DEPENDS, folders defined above
# it); a screen reaches another screen's page through the route table only.
# velmor_app takes every module in whole.

# velmor_ui_module(<folder> <Name> [DEPENDS <folder>...])
function(velmor_ui_module folder name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(VELMOR_APP_SOURCES)
  set(VELMOR_APP_QML)
  set(VELMOR_APP_RESOURCES)
  set(VELMOR_APP_LIBS)
  include(${CMAKE_CURRENT_SOURCE_DIR}/ui/${folder}/sources.cmake)

  # A file's place in the module is its path inside the folder.
  foreach(file ${VELMOR_APP_QML} ${VELMOR_APP_RESOURCES})
    string(REGEX REPLACE "^ui/${folder}/" "" alias ${file})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()

  set(target velmor_ui_${folder})
  set(dep_targets)
  set(dep_uris)
  foreach(dep ${ARG_DEPENDS})
    list(APPEND dep_targets velmor_ui_${dep})
    get_target_property(uri velmor_ui_${dep} VELMOR_QML_URI)
    list(APPEND dep_uris ${uri})
  endforeach()

  qt_add_library(${target} STATIC)
  set_target_properties(${target} PROPERTIES
    AUTOMOC ON
    POSITION_INDEPENDENT_CODE ON
    VELMOR_QML_URI Velmor.${name})
  qt_add_qml_module(${target}
    URI Velmor.${name}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${VELMOR_QML_OUTPUT}/Velmor/${name}
    NO_PLUGIN
    DEPENDENCIES QtQuick Velmor.Kit Velmor.DesignSystem Velmor.L10n Velmor ${dep_uris}
    SOURCES ${VELMOR_APP_SOURCES}
    QML_FILES ${VELMOR_APP_QML}
    RESOURCES ${VELMOR_APP_RESOURCES}
  )
  velmor_source_dirs(source_dirs ${CMAKE_CURRENT_SOURCE_DIR} ${VELMOR_APP_SOURCES})
  target_include_directories(${target} PRIVATE ${source_dirs})
  # The modules it uses are built first, but not linked: velmor_app takes
  # each module in once, and headers are found from the app's include root.
  target_link_libraries(${target} PUBLIC velmor_app_deps ${VELMOR_APP_LIBS})
  if(dep_targets)
    add_dependencies(${target} ${dep_targets})
  endif()
  velmor_warnings(${target})
  velmor_qmllint(${target})
  set_property(GLOBAL APPEND PROPERTY VELMOR_UI_MODULES ${target})
  set_property(GLOBAL APPEND PROPERTY VELMOR_UI_LIBS ${VELMOR_APP_LIBS})
endfunction()

velmor_ui_module(views Views)
velmor_ui_module(navigation Navigation)
velmor_ui_module(capture Capture DEPENDS views navigation)
velmor_ui_module(onboarding Onboarding DEPENDS navigation)
velmor_ui_module(home Home DEPENDS views navigation capture)
velmor_ui_module(detail Detail DEPENDS views navigation capture)
velmor_ui_module(search Search DEPENDS views navigation)
velmor_ui_module(settings Settings DEPENDS views navigation onboarding)
velmor_ui_module(insights Insights DEPENDS views navigation)
velmor_ui_module(share ShareComposer DEPENDS views navigation)
velmor_ui_module(backup Backup DEPENDS views)
