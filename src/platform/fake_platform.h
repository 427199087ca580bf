#pragma once

#include <QList>
#include <QSize>
#include <QStringList>

#include "platform/platform.h"

namespace orvane {

// Platform layers for the tests: they record what the program asked for and answer as
// scripted.

class FakeTelephony : public Telephony {
public:
    bool Dial(const QString& number) override {
        dialed.append(number);
        return result;
    }
    QStringList dialed;
    bool result = true;
};

class FakeDisplay : public Display {
public:
    QSize ScreenSize() const override { return size; }
    // Records the request; the size changes only when the mode is one of `modes` (all
    // modes when the list is empty).
    void SetMode(int width, int height) override {
        requested.append(QSize(width, height));
        if (modes.isEmpty() || modes.contains(QSize(width, height))) size = QSize(width, height);
    }
    QSize size{1024, 768};
    QList<QSize> modes;
    QList<QSize> requested;
};

class FakeDocumentOpener : public DocumentOpener {
public:
    bool Open(const QString& path, QString* error) override {
        opened.append(path);
        if (!result && error) *error = errorText;
        return result;
    }
    QStringList opened;
    bool result = true;
    QString errorText = QStringLiteral("Aucune application n'a pu ouvrir le fichier");
};

}  // namespace orvane
