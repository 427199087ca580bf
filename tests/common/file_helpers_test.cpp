/*
 * Checks FileExists against a temporary folder that holds one empty file and one subfolder, using
 * exact names and wildcard patterns under a file mask and a folder mask. initTestCase builds the
 * folder once before the data-driven rows run. Every row joins its name onto that folder's path,
 * so the rows depend on that set-up having run first. The rows show that the folder mask also
 * admits files, while the file mask refuses folders, for exact names and for patterns alike.
 */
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
        // If the temporary folder could not be created, every later row would be meaningless, so
        // the whole case stops here.
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("Archives")));
        QFile file(dir_.filePath(QStringLiteral("VXM.CFG")));
        // Opening write-only creates an empty file, and the QFile closes it when it leaves scope.
        // Only the file's existence matters to the rows, not its content.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void FileExists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("expected");
        QTest::newRow("file") << "VXM.CFG" << kEntryFile << true;
        // The folder mask does not exclude plain files, so the file is still found.
        QTest::newRow("file under the folder mask") << "VXM.CFG" << kEntryFolder << true;
        QTest::newRow("folder with mask 0") << "Archives" << kEntryFile << false;
        QTest::newRow("folder with mask 16") << "Archives" << kEntryFolder << true;
        QTest::newRow("missing") << "VXM_Base.MDB" << kEntryFile << false;
        QTest::newRow("missing folder") << "Photos" << kEntryFolder << false;
        QTest::newRow("pattern matching a file") << "*.CFG" << kEntryFile << true;
        QTest::newRow("pattern matching nothing") << "*.RPT" << kEntryFile << false;
        // Arch* matches only the Archives folder, so under the file mask the pattern finds
        // nothing.
        QTest::newRow("pattern matching a folder, mask 0") << "Arch*" << kEntryFile << false;
        QTest::newRow("pattern matching a folder, mask 16") << "Arch*" << kEntryFolder << true;
    }
    void FileExists() {
        QFETCH(QString, name);
        QFETCH(int, mask);
        QFETCH(bool, expected);
        // The name is joined onto the temporary folder's path, so the patterns are matched inside
        // that folder only.
        QCOMPARE(orvane::FileExists(dir_.filePath(name), mask), expected);
    }

    void EmptyPathIsNoFile() {
        // An empty path gives false under both masks rather than being taken as the current
        // folder.
        QVERIFY(!orvane::FileExists(QString(), kEntryFile));
        QVERIFY(!orvane::FileExists(QString(), kEntryFolder));
    }

private:
    // The folder is a member, so it lives as long as the test object and every slot sees the
    // entries made in initTestCase.
    QTemporaryDir dir_;

    // The copy replaces the target whole, and a copy that cannot be made keeps the old
    // target and leaves no temporary file behind.
    void durableCopyIsAllOrNothing() {
        const QString source = dir_.filePath(QStringLiteral("source.MDB"));
        const QString target = dir_.filePath(QStringLiteral("Archives/copy.MDB"));
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        auto read = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray big(3 * (1 << 20) + 17, 'x');  // more than one chunk
        QVERIFY(write(source, big));
        QVERIFY(write(target, "old"));
        QString error;
        QVERIFY(CopyFileDurably(source, target, &error));
        QCOMPARE(read(target), big);

        QVERIFY(!CopyFileDurably(dir_.filePath(QStringLiteral("missing.MDB")), target, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(read(target), big);
        QVERIFY(!QFile::exists(target + QStringLiteral(".tmp")));
    }
};

ORVANE_TEST(FileHelpersTest)
#include "file_helpers_test.moc"
