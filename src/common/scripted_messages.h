#pragma once

#include <QList>
#include <QString>

#include "common/messages.h"

namespace orvane {

// Messages for the tests: records everything and answers questions from a queue.
// A question with no scripted answer is answered "Non" and counted in UnexpectedQuestions.
class ScriptedMessages : public Messages {
public:
    struct Entry {
        enum class Kind { Inform, Ask, Beep } kind;
        QString text;
        QString title;
        Icon icon = Icon::None;
    };

    void Inform(const QString& text, Icon icon, const QString& title) override {
        entries.append({Entry::Kind::Inform, text, title, icon});
    }
    bool Ask(const QString& text, const QString& title, Icon icon) override {
        entries.append({Entry::Kind::Ask, text, title, icon});
        if (answers.isEmpty()) {
            ++unexpectedQuestions;
            return false;
        }
        return answers.takeFirst();
    }
    void Beep() override { entries.append({Entry::Kind::Beep, {}, {}, Icon::None}); }

    // Texts of the messages shown (not questions, not beeps), in order.
    QStringList Informed() const {
        QStringList out;
        for (const Entry& e : entries)
            if (e.kind == Entry::Kind::Inform) out << e.text;
        return out;
    }
    QStringList Asked() const {
        QStringList out;
        for (const Entry& e : entries)
            if (e.kind == Entry::Kind::Ask) out << e.text;
        return out;
    }
    int Beeps() const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == Entry::Kind::Beep;
        return n;
    }
    const Entry* Last() const { return entries.isEmpty() ? nullptr : &entries.last(); }
    void Clear() { entries.clear(); }

    QList<Entry> entries;
    QList<bool> answers;
    int unexpectedQuestions = 0;
};

}  // namespace orvane
