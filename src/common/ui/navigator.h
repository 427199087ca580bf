#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QDialog;
class QWidget;

namespace orvane {

class Session;

// Opens one screen from another. Screens name the screen to open by its form name
// (`M_Patient`, `Identif`) after setting the session values it reads; the navigator runs it
// modally and returns its QDialog result. Tests replace it with a recorder.
class Navigator {
public:
    virtual ~Navigator() = default;
    virtual int Open(const QString& screen, QWidget* parent) = 0;
    // False while the screen is not part of the program; its menu entry is then disabled.
    virtual bool Has(const QString& screen) const = 0;
};

// The program's navigator: a table of screen factories filled by main.cpp.
class ModalNavigator : public Navigator {
public:
    using Factory = std::function<QDialog*(Session&, QWidget* parent)>;

    explicit ModalNavigator(Session& session) : session_(session) {}
    void Register(const QString& screen, Factory factory) { factories_[screen] = std::move(factory); }
    int Open(const QString& screen, QWidget* parent) override;
    bool Has(const QString& screen) const override { return factories_.count(screen) > 0; }
    // The registered form names, in name order, and the factory of one (empty when none):
    // the tests that walk every screen of the program read the table through them.
    QStringList Screens() const {
        QStringList names;
        for (const auto& entry : factories_) names << entry.first;
        return names;
    }
    Factory FactoryOf(const QString& screen) const {
        auto it = factories_.find(screen);
        return it == factories_.end() ? Factory() : it->second;
    }

private:
    Session& session_;
    std::map<QString, Factory> factories_;
};

}  // namespace orvane
