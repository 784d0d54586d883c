# Navigation: the route table, the C++ navigator over the page stack, and the
# card-sheet host.
list(APPEND VELMOR_APP_SOURCES
  ui/navigation/navigator.h ui/navigation/navigator.cpp
  ui/navigation/routes.h ui/navigation/routes.cpp
)
list(APPEND VELMOR_APP_QML
  ui/navigation/AppNavigator.qml
  ui/navigation/StackedSheetHost.qml
)
