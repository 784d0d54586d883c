/*
 * Builds the version record from the VELMOR_APP_VERSION and VELMOR_APP_BUILD_NUMBER strings set
 * when the program is built.
 */
#include "app_info/app_info.h"

namespace velmor::platform {

AppInfo AppInfo::current() { return {QStringLiteral(VELMOR_APP_VERSION), QStringLiteral(VELMOR_APP_BUILD_NUMBER)}; }

}  // namespace velmor::platform
