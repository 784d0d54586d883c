# The insights screen: its controller, its models and heatmap sizing, its
# page, the heatmap view, the random revisit's card and the day sheet.
list(APPEND VELMOR_APP_SOURCES
  ui/insights/insights_controller.h ui/insights/insights_controller.cpp
  ui/insights/insights_models.h ui/insights/insights_models.cpp
)
list(APPEND VELMOR_APP_QML
  ui/insights/InsightsPage.qml
  ui/insights/DotHeatmap.qml
  ui/insights/RandomRevisitCard.qml
  ui/insights/InsightsDaySheet.qml
)
