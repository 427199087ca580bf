#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/database.h"

namespace orvane {

// The saved prescription templates, as the template screen maintains them: names,
// observations and posologies are corrected, templates reordered and deleted. Drugs and
// numbers of the lines are never written here.
class PrescriptionTemplateStore {
public:
    static constexpr int kMaxLines = 10;

    // One template as the template list shows it.
    struct Entry {
        int num = 0;
        QString denom;
        QString obs;  // empty when null
        int ordre = 0;
    };
    // One line of a template: its label ("1)"), drug, number and posology.
    struct Line {
        QString label;
        QString drug;
        QString number;
        QString posology;
    };
    // A template with its meaningful lines (1 to nbre).
    struct Detail {
        int num = 0;
        QString denom;
        QString obs;
        QList<Line> lines;
        QByteArray stamp;  // the row as read: another desk's save since then refuses a correction
    };

    explicit PrescriptionTemplateStore(Database& db) : db_(db) {}

    // Every template in display order (Ordre, then Num for templates sharing an Ordre).
    QList<Entry> List();
    // A template with lines 1 to nbre (nbre read within 0..10); nothing when no template has
    // that number.
    std::optional<Detail> Find(int num);
    // Writes denom and Obs, trimmed; false when no template has that number. With `stamp`
    // (Detail::stamp, as the screen read the template): on a server, a template another desk
    // saved since is refused with StoreError (Reason::Changed); once written, `stamp` becomes
    // the row as this save leaves it, for the screen's next save.
    bool Rename(int num, const QString& denom, const QString& obs, QByteArray* stamp = nullptr);
    // Writes P1..Pn from the posologies given (n at most 10), each trimmed; the other fields
    // of the row stay as they are. False when no template has that number. `stamp` as for
    // Rename.
    bool SetPosologies(int num, const QStringList& posologies, QByteArray* stamp = nullptr);
    // Deletes a template; false when no template has that number.
    bool Remove(int num);
    // Writes Ordre = 1..n following the numbers' order, in one transaction.
    void WriteOrder(const QList<int>& nums);

private:
    Database& db_;
};

}  // namespace orvane
