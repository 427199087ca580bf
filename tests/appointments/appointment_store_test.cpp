#include "appointments/appointment_store.h"

#include <QTest>

#include "shell_fixture.h"
#include "store/store_error.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

class AppointmentStoreTest : public QObject {
    Q_OBJECT

private slots:
    // A day that is not valid never reaches the book, whatever the screen let through.
    void refusesAnAppointmentWithoutItsDay() {
        PracticeFixture f;
        AppointmentStore store(f.Db());
        NewAppointment appointment;
        appointment.patient = QStringLiteral("HADDAD");
        appointment.obs = QStringLiteral("Vaccin");
        QVERIFY_THROWS_EXCEPTION(StoreError, store.Add(appointment));
        QCOMPARE(f.Count("RDV"), 0);
    }

    // Both bounds are included; rows without a date and outside the bounds are left out; a
    // period that ends before it starts holds nothing.
    void listsBetweenItsBounds() {
        PracticeFixture f;
        f.Db().Exec(
            "INSERT INTO RDV (Num, Date, JJ, HH, MN, Patient, Obs) VALUES "
            "(1, '2024-02-29', 5, 9, 0, 'A', 'x'), (2, '2024-03-01', 6, 8, 0, 'B', 'x'), "
            "(3, NULL, NULL, 8, 0, 'C', 'x'), (4, '2024-03-02', 7, 8, 0, 'D', 'x'), "
            "(5, '2024-03-01', 6, 8, 0, 'E', 'x')");
        AppointmentStore store(f.Db());
        QStringList patients;
        for (const Appointment& a : store.List(QDate(2024, 2, 29), QDate(2024, 3, 1))) patients << a.patient;
        QCOMPARE(patients, (QStringList{"A", "B", "E"}));
        QVERIFY(store.List(QDate(2024, 3, 2), QDate(2024, 3, 1)).isEmpty());
        // 29/02/2024 is a Thursday: the fifth day counted from Sunday.
        QCOMPARE(SundayFirstWeekDay(QDate(2024, 2, 29)), 5);
        QCOMPARE(SundayFirstWeekDay(QDate(2024, 3, 3)), 1);
    }
};

ORVANE_TEST(AppointmentStoreTest)
#include "appointment_store_test.moc"
