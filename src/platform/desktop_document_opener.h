#pragma once

#include "platform/platform.h"

namespace orvane {

// Opens a document in the desktop's viewer for its type.
class DesktopDocumentOpener : public DocumentOpener {
public:
    bool Open(const QString& path, QString* error) override;
};

}  // namespace orvane
