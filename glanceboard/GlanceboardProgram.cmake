# The widget views and their controller: QML module Velmor.Glanceboard in the
# shared library velmor_glanceboard_ui; the program velmor-glanceboard.
qt_add_library(velmor_glanceboard_ui SHARED)
set_target_properties(velmor_glanceboard_ui PROPERTIES AUTOMOC ON CXX_VISIBILITY_PRESET default)
set(GLANCEBOARD_QML PastWidgetView.qml PastCard.qml SmallPastCard.qml MediumPastCard.qml LargePastCard.qml
  CircularNewDot.qml RectangularPastDot.qml NewDotActionButton.qml WidgetTimestamp.qml)
foreach(file ${GLANCEBOARD_QML} widget_image.svg)
  set_source_files_properties(qml/${file} PROPERTIES QT_RESOURCE_ALIAS ${file})
endforeach()
qt_add_qml_module(velmor_glanceboard_ui
  URI Velmor.Glanceboard
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  OUTPUT_DIRECTORY ${VELMOR_QML_OUTPUT}/Velmor/Glanceboard
  NO_PLUGIN
  DEPENDENCIES QtQuick
  SOURCES
    ui/widget_controller.h ui/widget_controller.cpp
    ui/dot_intent_bridge.h ui/dot_intent_bridge.cpp
    ui/velmor_launcher.h ui/velmor_launcher.cpp
  QML_FILES
    qml/PastWidgetView.qml
    qml/PastCard.qml
    qml/SmallPastCard.qml
    qml/MediumPastCard.qml
    qml/LargePastCard.qml
    qml/CircularNewDot.qml
    qml/RectangularPastDot.qml
    qml/NewDotActionButton.qml
    qml/WidgetTimestamp.qml
  RESOURCES
    qml/widget_image.svg
)
# "glanceboard/ui/widget_controller.h"; the generated type registrations include
# the headers by file name.
target_include_directories(velmor_glanceboard_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/.. PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ui)
target_link_libraries(velmor_glanceboard_ui PUBLIC Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::Svg
  velmor_glanceboard_core velmor_platform_strings velmor_platform_program_launcher velmor_kit)
velmor_warnings(velmor_glanceboard_ui)
velmor_qmllint(velmor_glanceboard_ui)

# The program: its commands, each in a file of its own.
qt_add_executable(velmor-glanceboard ui/main.cpp
  ui/program_context.h ui/program_context.cpp
  ui/add_dot_command.h ui/add_dot_command.cpp
  ui/new_dot_command.h ui/new_dot_command.cpp
  ui/widget_window.h ui/widget_window.cpp)
target_link_libraries(velmor-glanceboard PRIVATE velmor_glanceboard_ui velmor_platform_app_group
  velmor_platform_widget_center velmor_platform_appearance velmor_platform_quick_window velmor_l10n_qt)
target_link_options(velmor-glanceboard PRIVATE "LINKER:--no-as-needed")
velmor_warnings(velmor-glanceboard)

# Tests of the controller and the views (offscreen) and of the program as a
# real process.
list(TRANSFORM GLANCEBOARD_UI_TESTS REPLACE "(.+)" "tests/\\1.cpp" OUTPUT_VARIABLE ui_test_sources)
velmor_qt_gtest(glanceboard_ui_tests SOURCES ${ui_test_sources} LIBS velmor_glanceboard_ui
  velmor_platform_widget_center velmor_platform_quick_window nlohmann_json::nlohmann_json)
target_link_options(glanceboard_ui_tests PRIVATE "LINKER:--no-as-needed")
target_compile_definitions(glanceboard_ui_tests PRIVATE
  GLANCEBOARD_PROGRAM="$<TARGET_FILE:velmor-glanceboard>"
  GLANCEBOARD_SHOTS="${CMAKE_BINARY_DIR}/glanceboard-shots")

include(GNUInstallDirs)
set_target_properties(velmor-glanceboard PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set_target_properties(velmor_glanceboard_ui PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS velmor-glanceboard velmor_glanceboard_ui
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES share/velmor-glanceboard.desktop share/velmor-new-dot.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The New Dot launcher's icon: a plus in a circle.
install(FILES share/velmor-new-dot.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
