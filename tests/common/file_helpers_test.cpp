#include "common/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "test_registry.h"

using namespace orvane;

class FileHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("Archives")));
        QFile file(dir_.filePath(QStringLiteral("VXM.CFG")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void FileExists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("expected");
        QTest::newRow("file") << "VXM.CFG" << kEntryFile << true;
        QTest::newRow("file under the folder mask") << "VXM.CFG" << kEntryFolder << true;
        QTest::newRow("folder with mask 0") << "Archives" << kEntryFile << false;
        QTest::newRow("folder with mask 16") << "Archives" << kEntryFolder << true;
        QTest::newRow("missing") << "VXM_Base.MDB" << kEntryFile << false;
        QTest::newRow("missing folder") << "Photos" << kEntryFolder << false;
        QTest::newRow("pattern matching a file") << "*.CFG" << kEntryFile << true;
        QTest::newRow("pattern matching nothing") << "*.RPT" << kEntryFile << false;
        QTest::newRow("pattern matching a folder, mask 0") << "Arch*" << kEntryFile << false;
        QTest::newRow("pattern matching a folder, mask 16") << "Arch*" << kEntryFolder << true;
    }
    void FileExists() {
        QFETCH(QString, name);
        QFETCH(int, mask);
        QFETCH(bool, expected);
        QCOMPARE(orvane::FileExists(dir_.filePath(name), mask), expected);
    }

    void EmptyPathIsNoFile() {
        QVERIFY(!orvane::FileExists(QString(), kEntryFile));
        QVERIFY(!orvane::FileExists(QString(), kEntryFolder));
    }

private:
    QTemporaryDir dir_;
};

ORVANE_TEST(FileHelpersTest)
#include "file_helpers_test.moc"
