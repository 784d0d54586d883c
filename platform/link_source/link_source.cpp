#include "link_source/link_source.h"

namespace velmor::platform {

LinkSource::LinkSource(std::optional<QString> initialLink, QObject* parent)
    : QObject(parent), initialLink_(std::move(initialLink)) {}

void LinkSource::receive(const QString& url) { emit linkReceived(url); }

}  // namespace velmor::platform
