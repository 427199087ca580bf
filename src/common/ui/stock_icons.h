#pragma once

#include <QIcon>
#include <QString>

namespace orvane {

// The program's own pictures for the common commands, by name: "validate", "cancel",
// "arrow_up", "arrow_down", "trash", "plus", "pencil", "search", "print", "exit", and for
// the documents that several screens open: "analyse", "certificat", "ordonnance".
// Their files are also reachable as ":/icons/<name>.svg". An unknown name gives a null icon.
QIcon StockIcon(const QString& name);

}  // namespace orvane
