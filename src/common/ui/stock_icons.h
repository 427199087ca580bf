#pragma once

#include <QIcon>
#include <QString>

namespace orvane {

// The program's own pictures for the common commands, by name: "validate", "cancel",
// "arrow_up", "arrow_down", "trash", "plus", "pencil", "search", "print", "exit", and for
// the documents that several screens open: "analyse", "certificat", "ordonnance".
// Their files are also reachable as ":/icons/<name>.svg". An unknown name gives a null icon.
QIcon StockIcon(const QString& name);

// The picture at a resource path (":/folder/name.svg"), loaded once for the whole run: a new
// icon per button would draw the picture again for each screen opened and fill the picture
// cache with copies under new keys. A path that does not exist gives a null icon.
QIcon SharedIcon(const QString& path);

}  // namespace orvane
