#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/document_kind.h"
#include "store/database.h"

namespace orvane {

// The saved certificate templates (Modele_C: key Ordre, name Titre, lines L1..L10) or
// request templates (Modele_D: key Num, name denom, observation Obs, lines C1..C10), as the
// template screen maintains them. Certificate templates have no observation: it reads empty
// and is never written.
class DocumentTemplateStore {
public:
    static constexpr int kLines = 10;

    // One template as the list shows it.
    struct Entry {
        int key = 0;
        QString name;
        QString obs;  // empty when null
    };

    DocumentTemplateStore(Database& db, DocumentKind kind) : db_(db), kind_(kind) {}

    // Every template in display order (Ordre, then Num for requests sharing an Ordre).
    QList<Entry> List();
    // The ten lines of a template as stored (null as empty); nothing when no template has
    // that key. With `stamp`, also the template's row as read (RowStamp), which a save then
    // hands back.
    std::optional<QStringList> Lines(int key, QByteArray* stamp = nullptr);
    // Writes the name (and, for requests, the observation), trimmed; false when no template
    // has that key. With `stamp` (from Lines): on a server, a template another desk saved
    // since is refused with StoreError (Reason::Changed); once written, `stamp` becomes the
    // row as this save leaves it, for the screen's next save.
    bool Rename(int key, const QString& name, const QString& obs = {}, QByteArray* stamp = nullptr);
    // Writes the ten lines, each trimmed, missing or empty ones as empty texts; false when no
    // template has that key. `stamp` as for Rename.
    bool WriteLines(int key, const QStringList& lines, QByteArray* stamp = nullptr);
    // Deletes a template; false when no template has that key.
    bool Remove(int key);
    // Gives the templates Ordre 1..n in the order of `keys` (each template named by the key
    // it has now), in one transaction. Keys no longer stored are passed over; templates the
    // list does not name follow in their stored order, so that the positions stay unique.
    void WriteOrder(const QList<int>& keys);

private:
    QString Table() const;
    QString KeyColumn() const;
    QString NameColumn() const;
    QString LineColumn(int line) const;

    Database& db_;
    DocumentKind kind_;
};

}  // namespace orvane
