list(APPEND VELMOR_APP_SOURCES
  cloud/cloud_backend.h cloud/cloud_backend.cpp
  cloud/icloud_backend.h cloud/icloud_backend.cpp
  cloud/cloud_backup.h cloud/cloud_backup.cpp
)
