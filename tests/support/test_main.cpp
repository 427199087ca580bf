#include <QApplication>
#include <QTest>
#include <cstring>

#include "test_registry.h"

namespace orvane::test {
std::vector<std::pair<const char*, TestFactory>>& Registry() {
    static std::vector<std::pair<const char*, TestFactory>> registry;
    return registry;
}
}  // namespace orvane::test

// Runs every registered class, or only those named with "-class Name" (before Qt Test's own
// arguments). Returns the number of failed classes.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList only;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only << QString::fromLocal8Bit(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int failed = 0;
    for (auto& [name, factory] : orvane::test::Registry()) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(name))) continue;
        std::unique_ptr<QObject> object = factory();
        if (QTest::qExec(object.get(), static_cast<int>(rest.size()), rest.data()) != 0) ++failed;
    }
    return failed;
}
