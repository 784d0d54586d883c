include_guard(GLOBAL)

# qmllint over our QML modules: target velmor_qmllint runs Qt's lint target
# of every module (velmor_app_qmllint, velmor_ds_qmllint, ...), which fails on
# any warning. scripts/test runs it after the build.

# Debian's Qt 6.4 ships Qt5Compat.GraphicalEffects.private without the type
# description file its qmldir names, and qmllint warns about that on every
# file that uses a graphical effect. The lint reads the module from an overlay
# import path instead: the same qmldir and files beside an empty description.
set(VELMOR_QMLLINT_IMPORTS ${CMAKE_BINARY_DIR}/qmllint-imports)
set(_velmor_effects_private ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}/Qt5Compat/GraphicalEffects/private)
if(EXISTS ${_velmor_effects_private}/qmldir AND NOT EXISTS ${_velmor_effects_private}/plugins.qmltypes)
  set(_overlay ${VELMOR_QMLLINT_IMPORTS}/Qt5Compat/GraphicalEffects/private)
  file(MAKE_DIRECTORY ${_overlay})
  file(GLOB _files ${_velmor_effects_private}/*.qml)
  file(COPY ${_files} ${_velmor_effects_private}/qmldir DESTINATION ${_overlay})
  file(WRITE ${_overlay}/plugins.qmltypes "import QtQuick.tooling 1.2\nModule {}\n")
endif()

add_custom_target(velmor_qmllint)
function(velmor_qmllint target)
  add_dependencies(velmor_qmllint ${target}_qmllint)
endfunction()
