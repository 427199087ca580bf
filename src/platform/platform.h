#pragma once

#include <QSize>
#include <QString>

namespace orvane {

// Places a voice call; false when nothing on the desktop takes the call.
class Telephony {
public:
    virtual ~Telephony() = default;
    virtual bool Dial(const QString& number) = 0;
};

// The primary display.
class Display {
public:
    virtual ~Display() = default;
    virtual QSize ScreenSize() const = 0;
    // Switches the screen mode until it is switched again; does nothing where the display
    // does not offer that mode.
    virtual void SetMode(int width, int height) = 0;
};

// Opens a document (the PDF guide) in the desktop's viewer; false with *error on failure.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual bool Open(const QString& path, QString* error) = 0;
};

struct Platform {
    Telephony* telephony = nullptr;
    Display* display = nullptr;
    DocumentOpener* opener = nullptr;
};

}  // namespace orvane
