# The share composer: its controller, the auto-fitting card text, the
# exporter, the cards and the photo-access guide.
list(APPEND VELMOR_APP_SOURCES
  ui/share/share_composer_controller.h ui/share/share_composer_controller.cpp
  ui/share/share_text_fitter.h ui/share/share_text_fitter.cpp
  ui/share/share_exporter.h ui/share/share_exporter.cpp
)
list(APPEND VELMOR_APP_QML
  ui/share/ShareComposerPage.qml
  ui/share/MemoShareCard.qml
  ui/share/HeatmapShareCard.qml
  ui/share/YearReviewShareCard.qml
  ui/share/DataMetric.qml
  ui/share/ShareBrandFooter.qml
  ui/share/ShareAnnotationRow.qml
  ui/share/SharePermissionSheet.qml
)
list(APPEND VELMOR_APP_RESOURCES
  ui/share/images/icon_photo_light.png
  ui/share/images/icon_photo_dark.png
)
