#pragma once

// A practice on which every screen of the program opens with rows to show, for the tests that
// walk all registered screens: a bank, a patient with a consultation and an archived
// prescription, a diagnosis, a template of each kind, an account with a movement, and the
// values a calling screen sets before it opens another one.

#include <QDate>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "patient_rows.h"
#include "patients/diagnosis_store.h"
#include "shell_fixture.h"

namespace orvane::test {

struct EveryScreenPractice : PracticeFixture {
    EveryScreenPractice() : PracticeFixture({QStringLiteral("BNK_00.MDB")}) {
        if (!session.BankDB) qFatal("bank database not open");
        const int diagnosis = DiagnosisStore(Db()).Add(QStringLiteral("Asthme"), 1);
        patient = AddPatientRow(Db(), {{"N_Carte", "101"},
                                       {"Nom", "HADJ"},
                                       {"Prenom", "Nora"},
                                       {"Sexe", 1},
                                       {"naiss", "1980-03-09"},
                                       {"diagno", "Asthme"},
                                       {"num_diagno", diagnosis}});
        AddConsultationRow(Db(), 1, patient, QDate::currentDate().toString(Qt::ISODate), "Contrôle");
        // An archived prescription (the zoom reprints it with an age box) and one template of
        // each kind, so that the template screens show a template to correct.
        AddPrescriptionRow(Db(), 1, patient, QDate::currentDate().toString(Qt::ISODate), 1);
        Db().Exec(QStringLiteral("UPDATE Arch_Ordonce SET M1 = 'Amoxicilline', N1 = '1', P1 = '2 par jour'"));
        Db().Exec(
            QStringLiteral("INSERT INTO Modeles (Num, denom, Obs, Ordre, nbre, Num1, M1, N1, P1) "
                           "VALUES (1, 'Angine', 'Adulte', 1, 1, '1', 'Amoxicilline', '1', '2 par jour')"));
        Db().Exec(
            QStringLiteral("INSERT INTO Modele_C (Ordre, Titre, L1) VALUES (1, 'Aptitude', 'Certifie')"));
        Db().Exec(QStringLiteral(
            "INSERT INTO Modele_D (Num, denom, Obs, Ordre, C1) VALUES (1, 'Bilan', 'Adulte', 1, 'NFS')"));
        const int account = AccountStore(*session.BankDB)
                                .Add({QStringLiteral("123"),
                                      QStringLiteral("BNA"),
                                      QStringLiteral("Centre"),
                                      QDate(2020, 1, 2),
                                      {},
                                      {},
                                      Currency::Dinar});
        MovementStore(*session.BankDB)
            .Add(account, {QDate::currentDate(), QStringLiteral("Loyer"), {}, 1500, false});

        // The values a calling screen sets before it opens another one.
        session.CurrentNum = patient;
        session.PassedText = QStringLiteral("101");
        session.SharedTexts = {QStringLiteral("HADJ"), QStringLiteral("Nora"), QStringLiteral("44"), 1, 0};
        // The zoom on a prescription is the one that holds a box (the age of the reprint).
        session.ZoomKind = ZoomEntry::Prescription;
        session.ZoomRecordNum = 1;
        session.ZoomName = QStringLiteral("HADJ");
        session.ZoomFirstName = QStringLiteral("Nora");
        session.ZoomBirthDate = QStringLiteral("09/03/1980");
        session.JournalBounds = {QDate::currentDate().addMonths(-1), QDate::currentDate()};
    }
    int patient = 0;
};

}  // namespace orvane::test
