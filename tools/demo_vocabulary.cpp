/*
 * Supplies the French-language vocabulary from which the demo generator builds its rows: patient
 * names, towns, addresses, phones and alerts, consultation and exam texts, prescriptions, a drug
 * catalogue and prescription templates. The static tables are read by functions that take a
 * DemoRandom stream and draw from them in a fixed order, often making a draw even when its result
 * is not used, so that each row uses a predictable part of the stream. The drug tables are
 * expanded once, on first use, into named products, and the condition tables into template kinds;
 * both expansions check widths, duplicates and names and abort on any fault. DrugCatalogue indexes
 * the products a demo database holds into weighted pools by group and by child or adult, which
 * Prescription and TemplateLines draw from. When the catalogue offers nothing, they fall back to
 * the small fixed drug lists kept earlier in the file.
 */
#include "demo_vocabulary.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

namespace orvane::demo {
namespace {

// A text with up to two numbers, each drawn in its range ("TA : %d/%d").
struct Phrase {
    // A printf format taking at most two %d conversions, which use the first and the second number
    // in that order; phrases without numbers still receive both.
    const char* format;
    // Inclusive range of the first number; left at 0..0 for plain phrases, so Between returns 0
    // while still taking one value from the stream.
    int low1 = 0;
    int high1 = 0;
    // Inclusive range of the second number; a phrase with a single %d still draws it, and snprintf
    // ignores the surplus argument.
    int low2 = 0;
    int high2 = 0;
};

// Draws the first number and then the second, then formats them; for example {"Hb : %d.%d g/dl",
// 8, 11, 0, 9} with draws 9 and 4 gives "Hb : 9.4 g/dl". Each call takes exactly two Below draws
// from the stream.
std::string Expand(DemoRandom& random, const Phrase& phrase) {
    // Both numbers are always drawn, so that a row uses the same amount of the stream
    // whatever the phrase.
    const int a = random.Between(phrase.low1, phrase.high1);
    const int b = random.Between(phrase.low2, phrase.high2);
    // Every phrase in these tables expands to well under 160 bytes; snprintf cuts anything longer
    // and still ends the buffer with a null.
    char text[160];
    std::snprintf(text, sizeof text, phrase.format, a, b);
    return text;
}

// Pick draws the phrase before Expand draws its two numbers, so each call takes three values from
// the stream.
template <std::size_t N>
std::string ExpandOne(DemoRandom& random, const Phrase (&phrases)[N]) {
    return Expand(random, random.Pick(phrases));
}

// VisitContext::diagnosis holds indexes into this table, so the entries must keep their order for
// a seed to give the same rows. Entry 0 is what PickDiagnosis returns when it finds nothing else.
// A negative sex field accepts either sex, and the weights, summed once in PickDiagnosis, set how
// often each entry is drawn.
const DiagnosisInfo kDiagnoses[] = {
    {"Non précisé", Group::General, 0, 130, -1, 6, false},
    {"Hypertension artérielle", Group::Cardio, 30, 130, -1, 12, true},
    {"Diabète de type 2", Group::Diabetes, 30, 130, -1, 9, true},
    {"Diabète de type 1", Group::Diabetes, 4, 60, -1, 2, true},
    {"Insuffisance cardiaque", Group::Cardio, 55, 130, -1, 2, true},
    {"Cardiopathie ischémique", Group::Cardio, 45, 130, -1, 3, true},
    {"Dyslipidémie", Group::Cardio, 35, 130, -1, 4, true},
    {"Asthme", Group::Allergy, 3, 80, -1, 4, true},
    {"BPCO", Group::Allergy, 45, 130, 0, 2, true},
    {"Rhinite allergique", Group::Allergy, 5, 70, -1, 3, false},
    {"Rhinopharyngite", Group::Respiratory, 0, 130, -1, 9, false},
    {"Angine", Group::Respiratory, 2, 60, -1, 7, false},
    {"Otite moyenne aiguë", Group::Respiratory, 0, 12, -1, 5, false},
    {"Sinusite", Group::Respiratory, 10, 80, -1, 3, false},
    {"Bronchite aiguë", Group::Respiratory, 0, 130, -1, 6, false},
    {"Grippe", Group::Respiratory, 0, 130, -1, 4, false},
    {"Gastro-entérite", Group::Digestive, 0, 130, -1, 5, false},
    {"Ulcère gastro-duodénal", Group::Digestive, 20, 130, -1, 2, true},
    {"Reflux gastro-œsophagien", Group::Digestive, 18, 130, -1, 3, true},
    {"Colopathie fonctionnelle", Group::Digestive, 18, 80, -1, 3, false},
    {"Infection urinaire", Group::Urinary, 2, 130, 1, 4, false},
    {"Lombalgie", Group::Rheumatology, 20, 90, -1, 5, false},
    {"Arthrose", Group::Rheumatology, 45, 130, -1, 4, true},
    {"Anémie ferriprive", Group::Anemia, 0, 130, -1, 3, false},
    {"Hypothyroïdie", Group::Thyroid, 20, 130, 1, 2, true},
    {"Migraine", Group::Neuro, 12, 70, -1, 3, false},
    {"Syndrome anxio-dépressif", Group::Neuro, 18, 130, -1, 3, false},
    {"Eczéma", Group::Skin, 0, 130, -1, 3, false},
    {"Conjonctivite", Group::Eye, 0, 130, -1, 2, false},
    {"Suivi de grossesse", Group::Pregnancy, 18, 44, 1, 3, false},
    {"Obésité", Group::General, 10, 80, -1, 2, true},
    {"Bilan de santé", Group::General, 0, 130, -1, 3, false},
};

// Family names for patients of Maghreb origin; FamilyNames returns this list for every origin
// other than Origin::France.
const char* const kMaghrebFamilyNames[] = {
    "BENALI",    "BOUDIAF",  "BENMOUSSA", "HADJ ALI",  "KHELIFI",     "MEBARKI",    "BELKACEM",  "BOUZIDI",
    "CHERIF",    "DJEBBAR",  "HAMIDI",    "SAIDI",     "MANSOURI",    "BOUAZIZ",    "BRAHIMI",   "KACI",
    "AMRANI",    "LAHLOU",   "ZIANI",     "TOUATI",    "MEDJAHED",    "BENSALEM",   "GUERFI",    "HAMMOUDI",
    "BOUKHALFA", "OUALI",    "AIT AHMED", "AIT SAID",  "AIT MOKHTAR", "OULD ALI",   "BELHADJ",   "BENYAHIA",
    "REZKI",     "ABDELLI",  "MERABET",   "DAOUDI",    "TALEB",       "YAHIAOUI",   "SLIMANI",   "BELAID",
    "LOUNICI",   "AOUDIA",   "MESSAOUDI", "SAADI",     "BENABDALLAH", "FERHAT",     "BOUCHAREB", "CHAOUI",
    "DERRADJI",  "HAMDI",    "KADRI",     "KHALDI",    "LAIB",        "MAHMOUDI",   "BENAÏSSA",  "MEZIANE",
    "ZERROUKI",  "GHERBI",   "CHIKHI",    "BENCHIKH",  "BOUALEM",     "LARBI",      "MOKRANI",   "HADDAD",
    "AMARA",     "BENAMAR",  "BOUGUERRA", "DJELLOUL",  "ZITOUNI",     "SAHRAOUI",   "BELLIL",    "HAMADOUCHE",
    "TAHAR",     "AZZOUZ",   "BOUKHARI",  "KHEDDAR",   "MEKHLOUF",    "BENDJEDDOU", "SEBBAH",    "TOUMI",
    "ACHOUR",    "BENAMEUR", "BEN SALAH", "BOUTELDJA", "CHENNOUF",    "DAHMANI",    "FEKIR",     "GHANEM",
    "HAMOUDA",   "IDIR",     "KHERBACHE", "LAKHDARI",  "MADANI",      "NAILI",      "OUCHENE",   "RAHMOUNI",
    "SALHI",     "TIGHILT",  "ZEROUAL",   "AMIROUCHE", "BOUDJEMA",    "CHABANE",    "DRIDI",     "FERRAH",
    "GUEDDAH",   "HARBI",    "KEBIR",     "LAOUAR",    "MAMMERI",     "NEDJAR",     "OUADAH",    "REBAI",
    "SAIGHI",    "TABET",    "YOUSFI",    "ZEGHLACHE", "BENHAMOU",    "CHERGUI",    "DJABRI",    "GACEM",
    "HALFAOUI",  "KHIAT",
};

// Family names returned by FamilyNames for Origin::France only.
const char* const kFrenchFamilyNames[] = {
    "MARTIN",    "BERNARD",   "DUBOIS",     "THOMAS",    "ROBERT",    "RICHARD",   "PETIT",     "DURAND",
    "LEROY",     "MOREAU",    "SIMON",      "LAURENT",   "LEFEBVRE",  "MICHEL",    "GARCIA",    "DAVID",
    "BERTRAND",  "ROUX",      "VINCENT",    "FOURNIER",  "MOREL",     "GIRARD",    "ANDRÉ",     "LEFÈVRE",
    "MERCIER",   "DUPONT",    "LAMBERT",    "BONNET",    "FRANÇOIS",  "MARTINEZ",  "LEGRAND",   "GARNIER",
    "FAURE",     "ROUSSEAU",  "BLANC",      "GUÉRIN",    "MULLER",    "HENRY",     "ROUSSEL",   "NICOLAS",
    "PERRIN",    "MORIN",     "MATHIEU",    "CLÉMENT",   "GAUTHIER",  "DUMONT",    "LOPEZ",     "FONTAINE",
    "CHEVALIER", "ROBIN",     "MASSON",     "SANCHEZ",   "GÉRARD",    "BOYER",     "DENIS",     "LEMAIRE",
    "DUVAL",     "JOLY",      "GAUTIER",    "ROGER",     "ROCHE",     "NOËL",      "MEYER",     "LUCAS",
    "MEUNIER",   "PEREZ",     "MARCHAND",   "DUFOUR",    "BLANCHARD", "BARBIER",   "BRUN",      "DUMAS",
    "BRUNET",    "SCHMITT",   "LEROUX",     "COLIN",     "FERNANDEZ", "RENARD",    "ARNAUD",    "ROLLAND",
    "CARON",     "AUBERT",    "GIRAUD",     "LECLERC",   "VIDAL",     "BOURGEOIS", "RENAUD",    "LEMOINE",
    "PICARD",    "GAILLARD",  "LACROIX",    "FABRE",     "DUPUIS",    "OLIVIER",   "RODRIGUEZ", "HUBERT",
    "GUILLOT",   "RIVIÈRE",   "LE GALL",    "GUILLAUME", "MOULIN",    "BERGER",    "LECOMTE",   "MÉNARD",
    "FLEURY",    "DESCHAMPS", "CARPENTIER", "BENOIT",    "MAILLARD",  "MARCHAL",   "AUBRY",     "VASSEUR",
    "RENAULT",   "JACQUET",   "COLLET",     "PRÉVOST",   "POIRIER",   "ROYER",     "HUET",      "BAILLY",
    "HERVÉ",     "SCHNEIDER", "KLEIN",      "COUSIN",
};

// Male first names for Maghreb origin; FirstNames returns them for any sex value other than 1.
const char* const kMaghrebMaleNames[] = {
    "Mohamed",       "Ahmed",          "Ali",           "Omar",          "Karim",          "Samir",
    "Nabil",         "Rachid",         "Farid",         "Mourad",        "Yacine",         "Sofiane",
    "Amine",         "Mehdi",          "Bilal",         "Walid",         "Hamza",          "Ayoub",
    "Anis",          "Nassim",         "Reda",          "Hichem",        "Khaled",         "Saïd",
    "Abdelkader",    "Abderrahmane",   "Abdelaziz",     "Mustapha",      "Youcef",         "Brahim",
    "Slimane",       "Lyes",           "Riad",          "Djamel",        "Kamel",          "Noureddine",
    "Salim",         "Tarek",          "Zakaria",       "Ilyes",         "Adel",           "Fayçal",
    "Lotfi",         "Malik",          "Moussa",        "Idir",          "Massinissa",     "Aghiles",
    "Hocine",        "Messaoud",       "Rabah",         "Boualem",       "Smaïl",          "Azzedine",
    "Toufik",        "Fouad",          "Nadir",         "Rafik",         "Islam",          "Wassim",
    "Younes",        "Ibrahim",        "Aymen",         "Abdellah",      "Badreddine",     "Salah",
    "Mohamed Amine", "Mohamed Lamine", "Mohamed Salah", "Mohamed Tahar", "Mohamed Yacine", "Mohamed Islam",
    "Abdelhak",      "Amar",           "Hakim",         "Mokhtar",       "Abdelmalek",     "Zinedine",
    "Ramdane",       "Houari",         "Bachir",        "Chérif",        "Laid",           "Nacer",
    "Akram",         "Oussama",        "Sami",
};

// Female first names for Maghreb origin, returned by FirstNames when sex is 1.
const char* const kMaghrebFemaleNames[] = {
    "Fatima",   "Khadija",   "Aïcha",        "Amina",         "Meriem",  "Nadia",    "Samira",   "Karima",
    "Leïla",    "Yasmina",   "Sarah",        "Imane",         "Nour",    "Lina",     "Rania",    "Sonia",
    "Djamila",  "Zineb",     "Houria",       "Malika",        "Zohra",   "Farida",   "Naïma",    "Hayat",
    "Souad",    "Wafa",      "Asma",         "Hanane",        "Soraya",  "Lamia",    "Dalila",   "Fatiha",
    "Nabila",   "Rachida",   "Saliha",       "Samia",         "Assia",   "Chahinez", "Chaïma",   "Ikram",
    "Manel",    "Kenza",     "Amel",         "Ryma",          "Selma",   "Hind",     "Yousra",   "Maroua",
    "Lydia",    "Tinhinane", "Thiziri",      "Kahina",        "Dihia",   "Ouarda",   "Khedidja", "Fadila",
    "Zoulikha", "Baya",      "Louiza",       "Habiba",        "Fatma",   "Nesrine",  "Sabrina",  "Siham",
    "Widad",    "Nawel",     "Fatima Zohra", "Nour El Houda", "Yamina",  "Ghania",   "Hadjer",   "Feriel",
    "Amira",    "Wissem",    "Razika",       "Lynda",         "Nassima", "Ouiza",    "Sihem",    "Djazia",
    "Rym",      "Hafsa",
};

// Male first names for Origin::France, returned for any sex value other than 1.
const char* const kFrenchMaleNames[] = {
    "Jean",        "Pierre",    "Michel",      "Philippe",  "Alain",         "Nicolas",     "Christophe",
    "Patrick",     "Laurent",   "Stéphane",    "Julien",    "Sébastien",     "Olivier",     "Thierry",
    "Éric",        "Frédéric",  "David",       "Pascal",    "Daniel",        "Bernard",     "Jacques",
    "François",    "Thomas",    "Antoine",     "Lucas",     "Hugo",          "Louis",       "Gabriel",
    "Léo",         "Arthur",    "Mathieu",     "Vincent",   "Guillaume",     "Maxime",      "Romain",
    "Benoît",      "Gérard",    "René",        "André",     "Claude",        "Yves",        "Marcel",
    "Paul",        "Henri",     "Jean-Pierre", "Jean-Marc", "Jean-Luc",      "Jean-Claude", "Jean-François",
    "Jean-Michel", "Jean-Paul", "Jean-Louis",  "Jean-Yves", "Jean-Baptiste", "Raphaël",     "Théo",
    "Nathan",      "Clément",   "Alexandre",   "Jérôme",    "Xavier",        "Cédric",      "Fabrice",
    "Hervé",       "Lionel",    "Didier",      "Gilles",    "Serge",         "Robert",      "Roger",
    "Georges",
};

// Female first names for Origin::France, returned when sex is 1.
const char* const kFrenchFemaleNames[] = {
    "Marie",        "Nathalie",     "Isabelle",    "Sylvie",        "Catherine",
    "Françoise",    "Christine",    "Monique",     "Valérie",       "Sandrine",
    "Sophie",       "Céline",       "Stéphanie",   "Véronique",     "Nicole",
    "Chantal",      "Martine",      "Anne",        "Julie",         "Aurélie",
    "Émilie",       "Camille",      "Laura",       "Manon",         "Chloé",
    "Léa",          "Emma",         "Jade",        "Louise",        "Alice",
    "Inès",         "Zoé",          "Claire",      "Hélène",        "Brigitte",
    "Jacqueline",   "Dominique",    "Danielle",    "Christiane",    "Élodie",
    "Caroline",     "Laurence",     "Pascale",     "Corinne",       "Agnès",
    "Béatrice",     "Odile",        "Geneviève",   "Marie-Claire",  "Marie-Christine",
    "Marie-France", "Marie-Hélène", "Marie-Laure", "Marie-Thérèse", "Marie-Noëlle",
    "Anne-Marie",   "Anne-Sophie",  "Anne-Laure",  "Juliette",      "Margaux",
    "Pauline",      "Charlotte",    "Mathilde",    "Lucie",         "Océane",
    "Élise",        "Agathe",       "Josiane",     "Colette",       "Yvette",
    "Simone",       "Paulette",
};

// Towns for patients living outside France; Town draws from this list 85 times in 100.
const char* const kNearTowns[] = {
    "Alger",      "Bab El Oued", "Bab Ezzouar", "Bir Mourad Raïs", "Hussein Dey",  "Kouba",
    "El Harrach", "Birkhadem",   "Chéraga",     "Dely Ibrahim",    "El Biar",      "Hydra",
    "Ben Aknoun", "Draria",      "Ouled Fayet", "Bordj El Kiffan", "Dar El Beïda", "Rouiba",
    "Réghaïa",    "Baraki",      "Saoula",      "Birtouta",
};
// The other 15 in 100 of towns for patients living outside France.
const char* const kFarTowns[] = {
    "Blida",  "Boufarik", "Boumerdès", "Tipaza",      "Koléa",  "Médéa", "Tizi Ouzou", "Bouira",
    "Béjaïa", "Sétif",    "Oran",      "Constantine", "Annaba", "Chlef", "Djelfa",
};
// Towns for patients living in France, drawn uniformly with no near or far split.
const char* const kFrenchTowns[] = {
    "Paris",       "Marseille", "Lyon",    "Lille",   "Toulouse",   "Saint-Denis", "Grenoble",
    "Montpellier", "Nice",      "Roubaix", "Créteil", "Argenteuil", "Nanterre",    "Vénissieux",
};

// Street names used by the fourth address form in Address, which adds "rue" before them.
const char* const kStreets[] = {
    "Didouche Mourad",   "Larbi Ben M'hidi", "Hassiba Ben Bouali", "des Frères Bouadou", "Ahmed Zabana",
    "Colonel Amirouche", "Abane Ramdane",    "Krim Belkacem",      "Émir Abdelkader",    "du 1er Novembre",
    "Ali Boumendjel",    "Mohamed Khemisti", "des Martyrs",        "Hassen Badi",        "Souidani Boudjemaa",
};
// Estate names for the "Lot." address form.
const char* const kEstates[] = {"El Bina",     "Les Oliviers", "El Yasmine", "Ben Boulaid",
                                "Les Vergers", "El Feth",      "Les Pins",   "Ain Allah"};
// French street phrases that already carry their type of way, so Address puts only a house number
// before them.
const char* const kFrenchStreets[] = {
    "rue Victor Hugo", "rue Jean Jaurès",    "bd de la République", "rue Pasteur", "rue des Lilas",
    "avenue Gambetta", "avenue Jean Moulin", "rue de la Paix",      "bd Voltaire", "rue du Marché",
};

// Alerts for patients aged 15 and over whose group gave no alert of its own.
const char* const kAlertsGeneral[] = {
    "Allergie à la pénicilline",
    "Allergie à l'aspirine",
    "Allergie aux sulfamides",
    "Allergie à l'iode",
    "Sous AVK",
    "Porteur de pacemaker",
    "Épileptique",
    "Insuffisant rénal",
    "Hémophile",
    "Allergie au latex",
};
// Alerts for patients under 15, a separate list so that no adult condition is given to a child.
const char* const kChildAlerts[] = {
    "Allergie à la pénicilline", "Allergie à l'arachide", "Allergie au lait de vache",
    "Allergie aux œufs",         "Épileptique",           "Drépanocytose"};

// Medical texts by group. Observation lines are at most 50 characters.
struct GroupTexts {
    // Phrases for the findings lines of a consultation. ConsultationText tracks the ones it has
    // used in a 32-bit mask, so no group may list more than 32.
    std::span<const Phrase> findings;
    // Candidates for the consultation comment; ConsultationText takes one about half the time,
    // when neither "Néant" nor a generic comment was drawn.
    std::span<const char* const> comments;
};

// Findings for Group::General, which TextsOf also returns for any group that has no texts of its
// own.
const Phrase kGeneralFindings[] = {
    {"Examen clinique normal"},
    {"Poids : %d kg", 48, 105},
    {"IMC : %d", 19, 38},
    {"Conseils hygiéno-diététiques"},
    {"Asthénie depuis %d semaines", 1, 6},
    {"Pas de plainte particulière"},
    {"Auscultation cardio-pulmonaire normale"},
    {"Vaccinations à jour"},
};
// Comments for Group::General and for any group without its own texts.
const char* const kGeneralComments[] = {"Bilan de santé", "Certificat d'aptitude délivré", "Contrôle",
                                        "Vaccination", "Conseils diététiques"};

// The cholesterol phrase pads its second number with %02d, so draws 2 and 7 give "Cholestérol
// total : 2.07 g/l".
const Phrase kCardioFindings[] = {
    {"BDC réguliers, pas de souffle"},     {"Pas d'œdème des membres inférieurs"},
    {"Dyspnée d'effort stade %d", 1, 3},   {"Douleur thoracique atypique"},
    {"Palpitations occasionnelles"},       {"Céphalées matinales"},
    {"Observance du traitement correcte"}, {"Cholestérol total : %d.%02d g/l", 1, 3, 0, 99},
};
// Each comment stands alone; one is chosen uniformly when the consultation gets a group comment.
const char* const kCardioComments[] = {
    "HTA équilibrée",           "HTA mal équilibrée", "Renouvellement du traitement",
    "Orienté vers cardiologue", "ECG demandé",        "Bilan lipidique demandé"};

// "%%" prints one literal percent sign, so draws 7 and 3 give "HbA1c : 7.3 %".
const Phrase kDiabetesFindings[] = {
    {"Glycémie à jeun : %d.%02d g/l", 1, 2, 0, 99},
    {"HbA1c : %d.%d %%", 6, 10, 0, 9},
    {"Pieds : pas de lésion"},
    {"Polyurie, polydipsie"},
    {"Régime mal suivi"},
    {"Pas d'hypoglycémie signalée"},
    {"Fond d'œil demandé"},
    {"Poids : %d kg", 55, 110},
};
// Diabetes comments, drawn uniformly like those of the other groups.
const char* const kDiabetesComments[] = {"Diabète équilibré", "Diabète déséquilibré", "Adaptation insuline",
                                         "Renouvellement du traitement", "HbA1c demandée"};

// Only the decimal of the temperature is drawn, so it stays between 38.0 and 38.9.
const Phrase kRespiratoryFindings[] = {
    {"Fièvre depuis %d jours", 1, 5},
    {"Température : 38.%d °C", 0, 9},
    {"Toux sèche"},
    {"Toux grasse"},
    {"Gorge érythémateuse"},
    {"Amygdales hypertrophiées"},
    {"Tympans congestifs"},
    {"Rhinorrhée claire"},
    {"Râles bronchiques diffus"},
    {"Courbatures, céphalées"},
    {"Adénopathies cervicales"},
};
// Respiratory comments; ConsultationText chooses among them with Below of the list size.
const char* const kRespiratoryComments[] = {"Angine érythémateuse",     "Syndrome grippal", "Rhinopharyngite",
                                            "Arrêt de travail 3 jours", "Bronchite",        "Otite"};

// Shared by asthma, chronic lung disease and allergic rhinitis, which all map to Group::Allergy.
const Phrase kAllergyFindings[] = {
    {"Sibilants bilatéraux"},       {"Dyspnée nocturne"},
    {"DEP : %d l/mn", 180, 520},    {"Crises %d fois par semaine", 1, 4},
    {"Éternuements en salves"},     {"Prurit nasal et oculaire"},
    {"Auscultation libre ce jour"},
};
const char* const kAllergyComments[] = {"Asthme contrôlé", "Crise d'asthme", "Rhinite saisonnière",
                                        "Renouvellement du traitement", "EFR demandées"};

// Digestive findings; the diarrhoea phrase draws a duration of 1 to 4 days.
const Phrase kDigestiveFindings[] = {
    {"Douleurs épigastriques"},
    {"Abdomen souple, indolore"},
    {"Diarrhée liquide depuis %d jours", 1, 4},
    {"Vomissements"},
    {"Pyrosis post-prandial"},
    {"Ballonnements"},
    {"Transit irrégulier"},
    {"Pas de signe de déshydratation"},
};
const char* const kDigestiveComments[] = {"Gastro-entérite", "Épigastralgies", "Fibroscopie demandée",
                                          "Régime conseillé", "Colopathie"};

// Five fixed urinary findings with no numbers, so each still takes two draws of 0.
const Phrase kUrinaryFindings[] = {
    {"Brûlures mictionnelles"},  {"Pollakiurie"}, {"BU : leucocytes +, nitrites +"}, {"Pas de fièvre"},
    {"Fosses lombaires libres"},
};
const char* const kUrinaryComments[] = {"Cystite", "ECBU demandé", "Infection urinaire basse"};

// Rheumatology findings; only the morning-stiffness phrase draws a number, 10 to 45.
const Phrase kRheumatologyFindings[] = {
    {"Douleur lombaire mécanique"}, {"Lasègue négatif"},         {"Raideur matinale %d mn", 10, 45},
    {"Genou droit douloureux"},     {"Genou gauche douloureux"}, {"Pas de déficit moteur"},
    {"Contracture paravertébrale"},
};
const char* const kRheumatologyComments[] = {"Lombalgie aiguë", "Gonarthrose", "Radio demandée",
                                             "Arrêt de travail 5 jours", "Kinésithérapie"};

// The haemoglobin phrase yields values from 8.0 to 11.9.
const Phrase kAnemiaFindings[] = {
    {"Asthénie"},        {"Pâleur cutanéo-muqueuse"}, {"Hb : %d.%d g/dl", 8, 11, 0, 9},
    {"Ferritine basse"}, {"Règles abondantes"},
};
const char* const kAnemiaComments[] = {"Anémie", "Supplémentation en fer", "FNS de contrôle"};

// TSH uses %02d for its second number, giving values from 0.00 to 9.99.
const Phrase kThyroidFindings[] = {
    {"Asthénie, frilosité"},
    {"Prise de poids de %d kg", 2, 8},
    {"Pas de goitre palpable"},
    {"TSH : %d.%02d µUI/ml", 0, 9, 0, 99},
};
const char* const kThyroidComments[] = {"Hypothyroïdie", "Dosage TSH demandé", "Adaptation Lévothyrox"};

// Neurology findings; the attack count is drawn from 1 to 6 a month.
const Phrase kNeuroFindings[] = {
    {"Céphalées pulsatiles"},
    {"Photophobie"},
    {"Troubles du sommeil"},
    {"Humeur triste"},
    {"Anxiété importante"},
    {"Examen neurologique normal"},
    {"Crises %d fois par mois", 1, 6},
};
const char* const kNeuroComments[] = {"Migraine", "Anxiété", "Orienté vers psychiatre", "Insomnie"};

// Skin findings, all without numbers.
const Phrase kSkinFindings[] = {
    {"Plaques érythémateuses prurigineuses"},
    {"Lésions des plis"},
    {"Peau sèche"},
    {"Vésicules"},
};
const char* const kSkinComments[] = {"Eczéma", "Dermatose", "Orienté vers dermatologue"};

// Eye findings, all without numbers.
const Phrase kEyeFindings[] = {
    {"Œil rouge"},
    {"Sécrétions purulentes"},
    {"Acuité visuelle conservée"},
    {"Larmoiement"},
};
const char* const kEyeComments[] = {"Conjonctivite", "Orienté vers ophtalmologue"};

// The blood-pressure phrase puts a literal 1 before its first number, so draws 2 and 7 give "TA :
// 12/7".
const Phrase kPregnancyFindings[] = {
    {"Grossesse de %d SA", 6, 39}, {"BCF perçus"},          {"HU : %d cm", 12, 34},
    {"TA : 1%d/%d", 0, 3, 6, 8},   {"Pas de contractions"}, {"Échographie de contrôle demandée"},
};
const char* const kPregnancyComments[] = {"Grossesse évolutive", "Suivi de grossesse",
                                          "Échographie demandée"};

// Pairs each group with its own findings and comments. Group::General leaves the switch through
// break, and the general texts after the switch also serve any value without a case.
GroupTexts TextsOf(Group group) {
    switch (group) {
        case Group::Cardio:
            return {kCardioFindings, kCardioComments};
        case Group::Diabetes:
            return {kDiabetesFindings, kDiabetesComments};
        case Group::Respiratory:
            return {kRespiratoryFindings, kRespiratoryComments};
        case Group::Allergy:
            return {kAllergyFindings, kAllergyComments};
        case Group::Digestive:
            return {kDigestiveFindings, kDigestiveComments};
        case Group::Urinary:
            return {kUrinaryFindings, kUrinaryComments};
        case Group::Rheumatology:
            return {kRheumatologyFindings, kRheumatologyComments};
        case Group::Anemia:
            return {kAnemiaFindings, kAnemiaComments};
        case Group::Thyroid:
            return {kThyroidFindings, kThyroidComments};
        case Group::Neuro:
            return {kNeuroFindings, kNeuroComments};
        case Group::Skin:
            return {kSkinFindings, kSkinComments};
        case Group::Eye:
            return {kEyeFindings, kEyeComments};
        case Group::Pregnancy:
            return {kPregnancyFindings, kPregnancyComments};
        case Group::General:
            break;
    }
    return {kGeneralFindings, kGeneralComments};
}

// Closing lines that ConsultationText adds after the findings; they are drawn with Pick and may
// repeat within one consultation.
const char* const kFollowUps[] = {
    "Revoir dans 15 jours",      "Contrôle dans 1 mois",         "Contrôle dans 3 mois",
    "Revoir si persistance",     "Bilan demandé : FNS, VS, CRP", "Bilan demandé : glycémie, urée, créatinine",
    "Ordonnance délivrée",       "Traitement symptomatique",     "Repos conseillé",
    "Revoir avec les résultats",
};

// Analyses and radiology documents.
struct ExamKind {
    // ExamText uses it as the exam's comment 90 times in 100, and otherwise uses "Néant".
    const char* name;  // the comment
    // Up to six phrases, always used in order from the first. Slots past lineCount are
    // value-initialized, with a null format, and are never read.
    Phrase lines[6];
    // How many slots of lines are filled; ExamText never reads beyond it, whatever LineCount
    // draws.
    int lineCount;
};

// ExamFor returns indexes into this table, and its fallback draws only among the first nine
// entries, so the last four must stay last unless ExamFor changes with them.
const ExamKind kExams[] = {
    {"FNS",
     {{"Hb : %d.%d g/dl", 9, 16, 0, 9},
      {"GB : %d00 /mm3", 40, 120},
      {"Plaquettes : %d 000 /mm3", 150, 400},
      {"VGM : %d fl", 72, 98},
      {"Formule leucocytaire normale"}},
     5},
    {"Glycémie",
     {{"Glycémie à jeun : %d.%02d g/l", 0, 2, 70, 99},
      {"HbA1c : %d.%d %%", 5, 10, 0, 9},
      {"Glycosurie : négative"}},
     3},
    {"Bilan lipidique",
     {{"Cholestérol total : %d.%02d g/l", 1, 2, 40, 99},
      {"Triglycérides : %d.%02d g/l", 0, 2, 50, 99},
      {"HDL : 0.%02d g/l", 30, 75},
      {"LDL : %d.%02d g/l", 0, 1, 60, 99}},
     4},
    {"Bilan rénal",
     {{"Urée : 0.%02d g/l", 15, 60}, {"Créatinine : %d mg/l", 6, 16}, {"Acide urique : %d mg/l", 30, 80}},
     3},
    {"Radio thorax",
     {{"Radiographie thoracique de face"},
      {"Pas d'opacité parenchymateuse"},
      {"Cœur de taille normale"},
      {"Culs-de-sac costo-diaphragmatiques libres"}},
     4},
    {"ECG",
     {{"Rythme sinusal régulier à %d/mn", 55, 98},
      {"Axe normal"},
      {"Pas de trouble de la repolarisation"},
      {"PR : 0.%d s", 12, 20}},
     4},
    {"Échographie abdominale",
     {{"Foie de taille et d'échostructure normales"},
      {"Vésicule alithiasique"},
      {"Reins sans anomalie"},
      {"Pas d'épanchement"}},
     4},
    {"TSH", {{"TSH : %d.%02d µUI/ml", 0, 9, 0, 99}, {"T4 libre : %d pmol/l", 9, 22}}, 2},
    {"ECBU",
     {{"Leucocytes : %d 000 /ml", 5, 200},
      {"Culture : E. coli > 10^5 germes/ml"},
      {"Antibiogramme joint"},
      {"Sensible à la fosfomycine"}},
     4},
    {"Échographie obstétricale",
     {{"Grossesse monofœtale évolutive"},
      {"Activité cardiaque présente"},
      {"Âge gestationnel : %d SA", 7, 38},
      {"Placenta normalement inséré"}},
     4},
    {"Radio rachis lombaire",
     {{"Pincement discal L%d-L%d", 4, 4, 5, 5}, {"Ostéophytose marginale"}, {"Pas de lyse isthmique"}},
     3},
    {"Radio genou", {{"Pincement fémoro-tibial interne"}, {"Ostéophytes marginaux"}, {"Pas de fracture"}}, 3},
    {"Ferritine", {{"Ferritine : %d ng/ml", 4, 150}, {"Fer sérique : %d µg/dl", 30, 140}}, 2},
};

// Chooses an exam suited to the diagnosis group; a value listed twice in a Pick is drawn twice as
// often.
int ExamFor(DemoRandom& random, Group group) {
    // Name indexes in kExams.
    switch (group) {
        case Group::Cardio:
            // With index 5 listed twice, half the cardiology exams are ECGs, and the lipid panel
            // (2) and the renal panel (3) share the other half.
            return random.Pick({2, 3, 5, 5});
        case Group::Diabetes:
            return random.Pick({1, 1, 3, 2});
        case Group::Respiratory:
        case Group::Allergy:
            // Chest X-ray (4) two times in three and the blood count (0) otherwise, for both
            // respiratory and allergy patients.
            return random.Pick({0, 4, 4});
        case Group::Digestive:
            // Digestive patients get the blood count or the abdominal ultrasound, even odds.
            return random.Pick({0, 6});
        case Group::Urinary:
            // Urinary patients always get the urine culture, with no draw.
            return 8;
        case Group::Rheumatology:
            // Rheumatology patients get the lumbar spine or the knee X-ray.
            return random.Pick({10, 11});
        case Group::Anemia:
            // Anaemia patients get the blood count or the ferritin panel.
            return random.Pick({0, 12});
        case Group::Thyroid:
            // Thyroid patients always get the TSH panel, with no draw.
            return 7;
        case Group::Pregnancy:
            // Pregnancy gives the obstetric ultrasound (9) two times in three and the blood count
            // otherwise.
            return random.Pick({9, 9, 0});
        default:
            break;
    }
    // Every other group, General among them, draws uniformly from indexes 0 to 8, since the table
    // has 13 entries and the last four are left out.
    return static_cast<int>(random.Below(std::size(kExams) - 4));
}

// Drugs: flag 'A' adult, 'C' child, 'B' both.
struct Drug {
    // Text of the prescription line, copied into PrescriptionLine as it stands.
    const char* name;
    // Posology written on the line beside the quantity.
    const char* posology;
    // Read by DrugSuits, which puts the boundary between child and adult at age 12.
    char who;
};

// Drugs for Group::General, also the second source that Prescription mixes in for every group.
const Drug kGeneralDrugs[] = {
    {"Paracétamol 1 g cp", "1 cp x 3/j si douleur", 'A'},
    {"Paracétamol 250 mg sachet", "1 sachet x 3/j", 'C'},
    {"Vitamine C 500 mg cp", "1 cp/j le matin", 'B'},
    {"Vitamine D3 ampoule", "1 ampoule par mois", 'B'},
    {"Multivitamines cp", "1 cp/j", 'A'},
    {"Ibuprofène 400 mg cp", "1 cp x 3/j au repas 5 jours", 'A'},
};
// Cardiology drugs; all are for adults, so a child with a cardiology diagnosis gets only general
// drugs or the paracetamol fallback.
const Drug kCardioDrugs[] = {
    {"Amlodipine 5 mg cp", "1 cp le matin", 'A'},
    {"Captopril 25 mg cp", "1 cp x 2/j", 'A'},
    {"Bisoprolol 5 mg cp", "1 cp le matin", 'A'},
    {"Hydrochlorothiazide 25 mg cp", "1 cp le matin", 'A'},
    {"Aspirine 100 mg sachet", "1 sachet/j au repas", 'A'},
    {"Atorvastatine 20 mg cp", "1 cp le soir", 'A'},
    {"Furosémide 40 mg cp", "1 cp le matin", 'A'},
    {"Losartan 50 mg cp", "1 cp/j", 'A'},
};
// Diabetes drugs; the insulin and strip entries are marked 'B', so children with diabetes have
// something to be given.
const Drug kDiabetesDrugs[] = {
    {"Metformine 850 mg cp", "1 cp x 2/j aux repas", 'A'},
    {"Glibenclamide 5 mg cp", "1 cp le matin", 'A'},
    {"Gliclazide 30 mg LM cp", "1 cp le matin", 'A'},
    {"Insuline glargine 100 UI/ml", "20 UI le soir", 'B'},
    {"Insuline rapide 100 UI/ml", "selon glycémie avant repas", 'B'},
    {"Bandelettes glycémie", "3 contrôles par jour", 'B'},
};
// Respiratory drugs in adult and child forms.
const Drug kRespiratoryDrugs[] = {
    {"Amoxicilline 1 g cp", "1 cp x 2/j pendant 8 jours", 'A'},
    {"Amoxicilline 250 mg/5 ml sirop", "1 c. mesure x 3/j 8 jours", 'C'},
    {"Amoxicilline-ac. clavulanique 1 g", "1 sachet x 2/j 8 jours", 'A'},
    {"Azithromycine 250 mg cp", "2 cp J1 puis 1 cp/j 4 jours", 'A'},
    {"Sirop antitussif", "1 c. à soupe x 3/j", 'A'},
    {"Sirop antitussif enfant", "1 c. à café x 3/j", 'C'},
    {"Sérum physiologique unidoses", "Lavage nasal 3 fois/j", 'B'},
};
const Drug kAllergyDrugs[] = {
    {"Salbutamol 100 µg aérosol", "2 bouffées si crise", 'B'},
    {"Béclométasone 250 µg aérosol", "2 bouffées x 2/j", 'B'},
    {"Montélukast 10 mg cp", "1 cp le soir", 'A'},
    {"Desloratadine 5 mg cp", "1 cp/j", 'A'},
    {"Desloratadine sirop", "5 ml/j", 'C'},
};
const Drug kDigestiveDrugs[] = {
    {"Oméprazole 20 mg gél", "1 gél le matin à jeun", 'A'},
    {"Ésoméprazole 40 mg cp", "1 cp/j 4 semaines", 'A'},
    {"Phloroglucinol 80 mg cp", "2 cp x 3/j si douleur", 'A'},
    {"Diosmectite sachet", "1 sachet x 3/j", 'B'},
    {"SRO sachet", "À volonté", 'B'},
    {"Dompéridone 10 mg cp", "1 cp x 3/j avant repas", 'A'},
    {"Métronidazole 500 mg cp", "1 cp x 3/j 7 jours", 'A'},
};
const Drug kUrinaryDrugs[] = {
    {"Ciprofloxacine 500 mg cp", "1 cp x 2/j pendant 5 jours", 'A'},
    {"Fosfomycine 3 g sachet", "1 sachet en prise unique", 'A'},
    {"Céfixime 200 mg cp", "1 cp x 2/j 7 jours", 'A'},
};
const Drug kRheumatologyDrugs[] = {
    {"Diclofénac 50 mg cp", "1 cp x 2/j au repas", 'A'},
    {"Thiocolchicoside 4 mg cp", "1 cp x 2/j 5 jours", 'A'},
    {"Gel anti-inflammatoire", "2 applications par jour", 'A'},
    {"Tramadol 50 mg gél", "1 gél x 2/j si douleur", 'A'},
};
const Drug kAnemiaDrugs[] = {
    {"Fer 80 mg cp", "1 cp/j à jeun pendant 3 mois", 'A'},
    {"Fer sirop", "1 c. mesure/j", 'C'},
    {"Acide folique 5 mg cp", "1 cp/j", 'A'},
};
const Drug kThyroidDrugs[] = {
    {"Lévothyroxine 50 µg cp", "1 cp le matin à jeun", 'A'},
    {"Lévothyroxine 75 µg cp", "1 cp le matin à jeun", 'A'},
};
const Drug kNeuroDrugs[] = {
    {"Sumatriptan 50 mg cp", "1 cp au début de la crise", 'A'},
    {"Sertraline 50 mg cp", "1 cp le matin", 'A'},
    {"Alprazolam 0.25 mg cp", "1 cp le soir", 'A'},
    {"Hydroxyzine 25 mg cp", "1 cp le soir", 'A'},
};
const Drug kSkinDrugs[] = {
    {"Bétaméthasone crème", "1 application/j 7 jours", 'B'},
    {"Émollient crème", "2 applications par jour", 'B'},
    {"Desloratadine 5 mg cp", "1 cp/j", 'A'},
};
const Drug kEyeDrugs[] = {
    {"Collyre tobramycine", "1 goutte x 4/j pendant 7 jours", 'B'},
    {"Sérum physiologique unidoses", "Lavage oculaire 3 fois/j", 'B'},
};
const Drug kPregnancyDrugs[] = {
    {"Acide folique 0.4 mg cp", "1 cp/j", 'A'},
    {"Fer 80 mg cp", "1 cp/j à jeun", 'A'},
    {"Magnésium B6 cp", "2 cp x 2/j", 'A'},
    {"Paracétamol 500 mg cp", "1 cp x 3/j si douleur", 'A'},
};

// The fixed drug list of a group, used when no catalogue is available. General, and any value
// without a case, falls through to kGeneralDrugs.
std::span<const Drug> DrugsOf(Group group) {
    switch (group) {
        case Group::Cardio:
            return kCardioDrugs;
        case Group::Diabetes:
            return kDiabetesDrugs;
        case Group::Respiratory:
            return kRespiratoryDrugs;
        case Group::Allergy:
            return kAllergyDrugs;
        case Group::Digestive:
            return kDigestiveDrugs;
        case Group::Urinary:
            return kUrinaryDrugs;
        case Group::Rheumatology:
            return kRheumatologyDrugs;
        case Group::Anemia:
            return kAnemiaDrugs;
        case Group::Thyroid:
            return kThyroidDrugs;
        case Group::Neuro:
            return kNeuroDrugs;
        case Group::Skin:
            return kSkinDrugs;
        case Group::Eye:
            return kEyeDrugs;
        case Group::Pregnancy:
            return kPregnancyDrugs;
        case Group::General:
            break;
    }
    return kGeneralDrugs;
}

// 'B' suits any age, 'C' only ages under 12, and 'A' only 12 and over. For example, a 'C' drug at
// age 12 compares true with false and is rejected.
bool DrugSuits(const Drug& drug, int age) { return drug.who == 'B' || (drug.who == 'C') == (age < 12); }

// Number of lines, from 1 to 6, most often 2 to 4.
int LineCount(DemoRandom& random) {
    static const int kCounts[] = {1, 2, 2, 3, 3, 3, 4, 4, 5, 6};
    return random.Pick(kCounts);
}

// Returns the first line of a consultation: weight and temperature for children under 12, blood
// pressure and pulse for everyone else.
std::string VitalSigns(DemoRandom& random, const VisitContext& visit) {
    if (visit.age < 12) {
        // Infants weigh 3 to 10 kg; older children weigh 8 + 3 × age, moved by −2 to +4, so age 5
        // gives 21 to 27 kg.
        const int weight = visit.age == 0 ? random.Between(3, 10) : 8 + visit.age * 3 + random.Between(-2, 4);
        // A phrase whose first range is weight..weight, so Expand keeps the weight as it is while
        // still making its two draws; the second draw gives the temperature decimal.
        return Expand(random, {"Poids : %d kg - T° : 37.%d °C", weight, weight, 0, 9});
    }
    // The first figure runs from 10 to 14, and up to 17 after age 50.
    const int systolic = random.Between(10, visit.age > 50 ? 17 : 14);
    // The second figure reaches 10 only when the first is above 14, so a high second figure never
    // comes with a low first one.
    const int diastolic = random.Between(6, systolic > 14 ? 10 : 9);
    char text[64];
    // The pulse is the only draw made inside the snprintf call, so the unspecified order of
    // argument evaluation cannot change the stream.
    std::snprintf(text, sizeof text, "TA : %d/%d - Pouls : %d/mn", systolic, diastolic,
                  random.Between(58, 96));
    // The formatted text, at most "TA : 17/10 - Pouls : 96/mn", fits easily in 64 bytes.
    return text;
}

}  // namespace

// Exposes the table in order, so the indexes callers keep match kDiagnoses.
std::span<const DiagnosisInfo> Diagnoses() { return kDiagnoses; }

// Bounds are inclusive and a negative sex accepts either. The index is not checked, so callers
// must pass one taken from Diagnoses() or PickDiagnosis.
bool DiagnosisSuits(int index, int age, int sex) {
    const DiagnosisInfo& d = kDiagnoses[index];
    return age >= d.minAge && age <= d.maxAge && (d.sex < 0 || d.sex == sex);
}

// Weighted draw of a diagnosis that fits the patient, retried at most 16 times with entry 0 as the
// answer when nothing fits.
int PickDiagnosis(DemoRandom& random, int age, int sex) {
    // The sum of all weights, computed once on the first call; the table is constant, so it never
    // changes afterwards.
    static const int kTotal = [] {
        int total = 0;
        for (const DiagnosisInfo& d : kDiagnoses) total += d.weight;
        return total;
    }();
    // Sixteen attempts bound the work and the stream used for patients that few entries fit, such
    // as an infant drawing adult conditions.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A value in [0, total), walked through the weights; with weights 6, 12 and 9, a draw of
        // 20 leaves 14 after the first entry and 2 after the second, so it lands on the third.
        int draw = static_cast<int>(random.Below(static_cast<std::uint64_t>(kTotal)));
        int index = 0;
        while (draw >= kDiagnoses[index].weight) draw -= kDiagnoses[index++].weight;
        // A draw landing on entry 0 is retried, so entry 0 is only reached through the fallback
        // below.
        if (index != 0 && DiagnosisSuits(index, age, sex)) return index;
    }
    // Entry 0 is returned without a check against age or sex.
    return 0;
}

// Every origin other than Origin::France gets Maghreb family names.
std::span<const char* const> FamilyNames(Origin origin) {
    if (origin == Origin::France) return kFrenchFamilyNames;
    return kMaghrebFamilyNames;
}

// Sex 1 selects the female list and any other value the male list. The explicit span on the female
// side gives both branches of the conditional one type.
std::span<const char* const> FirstNames(Origin origin, int sex) {
    if (origin == Origin::France)
        return sex == 1 ? std::span<const char* const>(kFrenchFemaleNames) : kFrenchMaleNames;
    return sex == 1 ? std::span<const char* const>(kMaghrebFemaleNames) : kMaghrebMaleNames;
}

// Builds a phone number as plain digits. French ones have 10 digits, mobiles elsewhere have 10,
// and landlines elsewhere have 9.
std::string Telephone(DemoRandom& random, bool livesInFrance) {
    char text[24];
    // A leading 0, one digit from the list (6 twice as likely), then eight digits; the range
    // already has eight digits, so %08d adds no padding.
    if (livesInFrance) {
        std::snprintf(text, sizeof text, "0%d%08d", random.Pick({1, 4, 6, 6, 7}),
                      random.Between(10000000, 99999999));
    } else if (random.Percent(80)) {
        // Mobile: the operator's prefix, then six digits.
        std::snprintf(text, sizeof text, "0%d%06d",
                      random.Pick({550, 551, 555, 560, 661, 662, 670, 696, 770, 772, 790}),
                      random.Between(0, 999999));
    } else {
        // The landline form: "02", one of four digits, then six digits from 100000 upwards, so no
        // zero padding appears.
        std::snprintf(text, sizeof text, "02%d%06d", random.Pick({1, 3, 4, 5}),
                      random.Between(100000, 999999));
    }
    // The longest result, 10 digits, fits in the 24-byte buffer.
    return text;
}

// Returns one address line. French residents get a number and a French street; everyone else gets
// one of four local forms with equal odds.
std::string Address(DemoRandom& random, bool livesInFrance) {
    char text[64];
    if (livesInFrance) {
        // House numbers 1 to 180 before the street phrase.
        std::snprintf(text, sizeof text, "%d %s", random.Between(1, 180), random.Pick(kFrenchStreets));
        return text;
    }
    // Below(4) picks among the four forms; the default branch handles 3.
    switch (random.Below(4)) {
        case 0:
            // A housing-estate form: the size from the list, building letter 'A' + 0..7 (A to H),
            // and a door number 1 to 60.
            std::snprintf(text, sizeof text, "Cité %d Logts Bt %c N° %d",
                          random.Pick({200, 500, 720, 1200, 2004}), static_cast<char>('A' + random.Below(8)),
                          random.Between(1, 60));
            break;
        case 1:
            // An estate lot: an estate name and a lot number up to 250.
            std::snprintf(text, sizeof text, "Lot. %s N° %d", random.Pick(kEstates), random.Between(1, 250));
            break;
        case 2:
            // A building and door pair, up to 90 and 40.
            std::snprintf(text, sizeof text, "Cité AADL Bt %d N° %d", random.Between(1, 90),
                          random.Between(1, 40));
            break;
        default:
            // A plain street address, with the street names from kStreets after "rue".
            std::snprintf(text, sizeof text, "%d, rue %s", random.Between(1, 120), random.Pick(kStreets));
            break;
    }
    // Every form stays well under the 64-byte buffer.
    return text;
}

// French residents draw from kFrenchTowns; the others take a near town 85 times in 100 and a far
// one otherwise.
const char* Town(DemoRandom& random, bool livesInFrance) {
    if (livesInFrance) return random.Pick(kFrenchTowns);
    return random.Percent(85) ? random.Pick(kNearTowns) : random.Pick(kFarTowns);
}

// Returns the patient's alert. The group checks run in order, and each Percent is drawn only when
// its group matches, so patients of other groups use less of the stream.
const char* Alert(DemoRandom& random, Group group, int age, int sex) {
    if (group == Group::Diabetes && random.Percent(60)) return "Diabétique insulinotraité";
    if (group == Group::Cardio && random.Percent(50)) return "Sous anticoagulant";
    if (group == Group::Allergy && random.Percent(60)) return "Asthmatique";
    // Pregnancy with sex 1 always gives its alert, with no draw; other sexes in that group fall
    // through to the general alerts.
    if (group == Group::Pregnancy && sex == 1) return "Grossesse en cours";
    // Children: allergies only.
    return age < 15 ? random.Pick(kChildAlerts) : random.Pick(kAlertsGeneral);
}

// Appends 1 to 4 history lines, counting what lines already holds. A chronic diagnosis of a
// patient over 20 comes first, then distinct kinds of background lines.
void PatientObservations(DemoRandom& random, const VisitContext& patient, Lines& lines) {
    // The birth year, used to keep each dated event between birth and the visit year.
    const int firstYear = patient.year - patient.age;
    // The target for lines.count, so the chronic line counts toward it.
    const int count = random.Between(1, 4);
    const DiagnosisInfo& diagnosis = kDiagnoses[patient.diagnosis];
    char text[96];
    // With age above 20, firstYear + 20 is at most year − 1, so the range of the onset year is
    // never empty.
    if (diagnosis.chronic && patient.age > 20) {
        std::snprintf(text, sizeof text, "%s depuis %d", diagnosis.name,
                      random.Between(firstYear + 20, patient.year));
        lines.Add(text);
    }
    // One bit per kind, 0 to 6. Kinds 1, 3, 5 and the default accept every patient, so at least
    // four lines can always be filled and the loop ends.
    unsigned used = 0;
    while (lines.count < count) {
        // Seven kinds, with the default branch handling 6.
        const unsigned kind = static_cast<unsigned>(random.Below(7));
        if (used & (1u << kind)) continue;
        // The bit is set before the age and sex checks, so a kind rejected for this patient is not
        // drawn again.
        used |= 1u << kind;
        switch (kind) {
            case 0:
                // continue skips the Add; the patient must be old enough for the surgery year to
                // fall after age 5.
                if (patient.age < 6) continue;
                std::snprintf(text, sizeof text, "ATCD : appendicectomie en %d",
                              random.Between(firstYear + 5, patient.year));
                break;
            case 1:
                std::snprintf(text, sizeof text, "ATCD familiaux : %s",
                              random.Pick({"diabète (père)", "HTA (mère)", "asthme (frère)", "néant"}));
                break;
            case 2:
                // Smoking history only from age 18.
                if (patient.age < 18) continue;
                std::snprintf(text, sizeof text, "Tabac : %d PA", random.Between(2, 40));
                break;
            case 3:
                std::snprintf(text, sizeof text, "Allergie : %s",
                              random.Pick({"pénicilline", "pollens", "acariens", "aucune connue"}));
                break;
            case 4:
                // Only for sex 1 from age 20; the two numbers are drawn from 1 to 6 and from 0 to
                // 5.
                if (patient.sex != 1 || patient.age < 20) continue;
                std::snprintf(text, sizeof text, "G%dP%d", random.Between(1, 6), random.Between(0, 5));
                break;
            case 5:
                std::snprintf(text, sizeof text, "Groupe sanguin : %s",
                              random.Pick({"O+", "A+", "B+", "AB+", "O-", "A-"}));
                break;
            default:
                // The default kind writes fixed text and makes no draw.
                std::snprintf(text, sizeof text, "Vaccinations à jour");
                break;
        }
        // Reached only by kinds that passed their checks and wrote text.
        lines.Add(text);
    }
}

// Writes a consultation: the vital-signs line, distinct findings of the diagnosis group,
// follow-ups up to the drawn count, and a comment.
void ConsultationText(DemoRandom& random, const VisitContext& visit, Lines& lines, std::string& comment) {
    // The diagnosis group chooses the findings, the comments and, through TextsOf, the general
    // fallback.
    const Group group = kDiagnoses[visit.diagnosis].group;
    const GroupTexts texts = TextsOf(group);
    // The total of lines wanted, drawn before the vital signs so that the order of draws stays
    // fixed.
    const int count = LineCount(random);
    // Vital signs come first even when count is 1.
    lines.Add(VitalSigns(random, visit));
    // Findings of the group, without repeating one, then the follow-up.
    std::uint32_t used = 0;
    // Leaves room for one follow-up when count is above 2: with count 4, findings fill up to 3
    // lines and one follow-up completes them, and with count 2 there is one finding and no
    // follow-up. The popcount check stops the loop once every finding of the group is used.
    while (lines.count < count - (count > 2 ? 1 : 0) &&
           std::popcount(used) < static_cast<int>(texts.findings.size())) {
        // A finding already used is redrawn; the popcount limit keeps this from looping forever.
        const std::size_t i = random.Below(texts.findings.size());
        if (used & (1u << i)) continue;
        used |= 1u << i;
        // Expand makes two more draws for the finding's numbers.
        lines.Add(Expand(random, texts.findings[i]));
    }
    while (lines.count < count) lines.Add(random.Pick(kFollowUps));
    // "Néant" 35 times in 100.
    if (random.Percent(35)) {
        comment = "Néant";
    } else if (random.Percent(25)) {
        // A generic comment in 25 of the remaining 65, about 16 times in 100 overall.
        comment = random.Pick({"Contrôle", "Renouvellement du traitement", "Certificat médical délivré"});
    } else {
        // The group's own comments take the remaining 49 times or so in 100.
        comment = texts.comments[random.Below(texts.comments.size())];
    }
}

// Writes an exam: lines from the start of its kind, an optional closing remark, and a comment.
void ExamText(DemoRandom& random, const VisitContext& visit, Lines& lines, std::string& comment) {
    // ExamFor may draw from the stream before the line count is drawn.
    const ExamKind& exam = kExams[ExamFor(random, kDiagnoses[visit.diagnosis].group)];
    // LineCount can exceed the exam's filled slots, so the smaller value is used; a two-line panel
    // never shows more than two.
    const int count = std::min(LineCount(random), exam.lineCount);
    // Lines are taken in table order, so the first phrase of a kind always appears.
    for (int i = 0; i < count; ++i) lines.Add(Expand(random, exam.lines[i]));
    // A closing remark 15 times in 100, when there is room for a sixth line.
    if (random.Percent(15) && lines.count < 6)
        lines.Add(random.Pick(
            {"Résultats normaux", "À comparer au bilan précédent", "Résultats apportés ce jour"}));
    // The exam's name is its comment 90 times in 100.
    comment = random.Percent(10) ? "Néant" : exam.name;
}

// Fills a prescription from the fixed drug lists and returns how many lines it wrote, from 1 to 6.
int Prescription(DemoRandom& random, const VisitContext& visit, std::array<PrescriptionLine, 10>& lines) {
    // The group's own list, which for Group::General is the general list itself.
    const std::span<const Drug> own = DrugsOf(kDiagnoses[visit.diagnosis].group);
    const std::span<const Drug> general = kGeneralDrugs;
    // Up to six drugs, drawn from the same distribution as the text lines.
    const int wanted = std::min(LineCount(random), 6);
    const bool chronic = kDiagnoses[visit.diagnosis].chronic;
    int count = 0;
    // The drugs already written, compared by address.
    const Drug* chosen[10] = {};
    // Forty attempts bound the work when few drugs suit the patient's age.
    for (int attempt = 0; attempt < 40 && count < wanted; ++attempt) {
        // The first drug always comes from the group's list, and later ones 65 times in 100.
        const bool fromOwn = count == 0 || random.Percent(65);
        const std::span<const Drug> from = fromOwn ? own : general;
        const Drug& drug = from[random.Below(from.size())];
        // A drug that does not suit the age costs an attempt but no line.
        if (!DrugSuits(drug, visit.age)) continue;
        bool repeated = false;
        // Repeats are found by pointer, so the same text in two separate lists counts as two
        // drugs.
        for (int i = 0; i < count; ++i) repeated = repeated || chosen[i] == &drug;
        if (repeated) continue;
        chosen[count] = &drug;
        // Chronic diagnoses get larger quantities, 1 to 3 with 3 twice as likely; acute ones
        // mostly get 1.
        lines[count] = {drug.name,
                        std::to_string(chronic ? random.Pick({1, 2, 3, 3}) : random.Pick({1, 1, 1, 2})),
                        drug.posology};
        ++count;
    }
    // When every attempt failed, a generic analgesic line is written, so the result is never 0.
    if (count == 0) lines[count++] = {"Paracétamol 500 mg cp", "1", "1 cp x 3/j si douleur"};
    return count;
}

// Fills the memo values: the weight in slot 0, blood pressure in slot 1 from age 12, and glycaemia
// in slot 2 for diabetes. Slots 3 and 4 stay empty.
void MemoValues(DemoRandom& random, const VisitContext& visit, std::array<std::string, 5>& values) {
    // Clearing first leaves the slots that do not apply empty rather than stale.
    for (std::string& value : values) value.clear();
    char text[16];
    int weight;
    if (visit.age < 12) {
        // The same child weight formula as VitalSigns, drawn again independently.
        weight = visit.age == 0 ? random.Between(3, 10) : 8 + visit.age * 3 + random.Between(-2, 4);
    } else if (visit.age < 16) {
        // Ages 12 to 15 weigh 30 to 60 kg.
        weight = random.Between(30, 60);
    } else {
        // Sex 1 weighs 48 to 92 kg and other values 56 to 105.
        weight = visit.sex == 1 ? random.Between(48, 92) : random.Between(56, 105);
    }
    // Thirty times in 100 the weight gets a decimal of 1 to 9, so 70 may become "70.3" but never
    // "70.0".
    if (random.Percent(30)) {
        std::snprintf(text, sizeof text, "%d.%d", weight, random.Between(1, 9));
    } else {
        std::snprintf(text, sizeof text, "%d", weight);
    }
    // At most "105.9", well within the 16-byte buffer.
    values[0] = text;
    // Blood pressure only from age 12, with the same ranges as VitalSigns.
    if (visit.age >= 12) {
        const int systolic = random.Between(10, visit.age > 50 ? 17 : 14);
        std::snprintf(text, sizeof text, "%d/%d", systolic, random.Between(6, systolic > 14 ? 10 : 9));
        values[1] = text;
    }
    // The glycaemia draw is made only for diabetes, so other patients use less of the stream.
    if (kDiagnoses[visit.diagnosis].group == Group::Diabetes) {
        const int glycaemia = random.Between(70, 299);  // hundredths of g/l
        // Splits the hundredths into g/l: 135 gives "1.35" and 70 gives "0.70".
        std::snprintf(text, sizeof text, "%d.%02d", glycaemia / 100, glycaemia % 100);
        values[2] = text;
    }
}

// ---------------------------------------------------------------------------------------
// Drug catalogue

namespace {

// One bit per group, as used by Molecule::groups, DrugForm::groups and the catalogue pools.
constexpr std::uint32_t Bit(Group group) { return 1u << static_cast<int>(group); }
// Short names for the group masks, so the molecule rows below stay on one line each.
constexpr std::uint32_t kGen = Bit(Group::General), kCar = Bit(Group::Cardio), kDia = Bit(Group::Diabetes),
                        kRes = Bit(Group::Respiratory), kAll = Bit(Group::Allergy),
                        kDig = Bit(Group::Digestive), kUri = Bit(Group::Urinary),
                        kRhu = Bit(Group::Rheumatology), kAne = Bit(Group::Anemia),
                        kThy = Bit(Group::Thyroid), kNeu = Bit(Group::Neuro), kSki = Bit(Group::Skin),
                        kEye = Bit(Group::Eye), kPre = Bit(Group::Pregnancy);
// Keeps Pregnancy the last group, so kGroupCount covers every bit above and the pool slots g × 2 +
// child.
static_assert(static_cast<int>(Group::Pregnancy) + 1 == kGroupCount);
// A form that keeps its molecule's groups.
constexpr std::uint32_t kSame = 0xFFFFFFFFu;

// Values index kCategories and are stored in DrugProduct::category, so they must stay in the same
// order as that table.
enum Category : int {
    kAB,
    kAG,
    kAI,
    kCO,
    kAH,
    kHT,
    kCV,
    kAC,
    kHL,
    kDB,
    kGE,
    kAS,
    kPN,
    kOR,
    kDE,
    kOP,
    kVI,
    kAN,
    kPS,
    kNE,
    kEN,
    kUR,
    kGY,
    kAF,
    kAP,
    kAV,
    kRH,
    kVA,
    kDV
};

// Code and label of each category, in the order of the Category enum.
const DrugCategory kCategories[] = {
    {"AB", "Antibiotiques"},
    {"AG", "Antalgiques et antipyrétiques"},
    {"AI", "Anti-inflammatoires non stéroïdiens"},
    {"CO", "Corticoïdes"},
    {"AH", "Antihistaminiques"},
    {"HT", "Antihypertenseurs"},
    {"CV", "Cardiologie et veinotoniques"},
    {"AC", "Anticoagulants et antiagrégants"},
    {"HL", "Hypolipémiants"},
    {"DB", "Antidiabétiques"},
    {"GE", "Gastro-entérologie"},
    {"AS", "Antispasmodiques"},
    {"PN", "Pneumologie"},
    {"OR", "ORL et stomatologie"},
    {"DE", "Dermatologie"},
    {"OP", "Ophtalmologie"},
    {"VI", "Vitamines et sels minéraux"},
    {"AN", "Antianémiques"},
    {"PS", "Psychotropes"},
    {"NE", "Neurologie"},
    {"EN", "Endocrinologie"},
    {"UR", "Urologie"},
    {"GY", "Gynécologie et obstétrique"},
    {"AF", "Antifongiques"},
    {"AP", "Antiparasitaires"},
    {"AV", "Antiviraux"},
    {"RH", "Rhumatologie"},
    {"VA", "Vaccins et sérums"},
    {"DV", "Divers"},
};

// Values index both kPresentations and the suffix table, so all three lists must keep the same
// order.
enum Presentation : int {
    kCp,
    kCpEff,
    kGel,
    kSirop,
    kSusp,
    kSolBuv,
    kGttesBuv,
    kAmpBuv,
    kSachet,
    kInj,
    kStylo,
    kSuppo,
    kOvule,
    kPommade,
    kCreme,
    kGelCut,
    kSolCut,
    kCollyre,
    kGttesAur,
    kSpray,
    kAerosol,
    kInhal,
    kBain,
    kPatch
};

// Labels of the presentations, indexed by Presentation.
const char* const kPresentations[] = {
    "Comprimés",
    "Comprimés effervescents",
    "Gélules",
    "Sirop",
    "Suspension buvable",
    "Solution buvable",
    "Gouttes buvables",
    "Ampoules buvables",
    "Sachets",
    "Injectable",
    "Stylo prérempli",
    "Suppositoires",
    "Ovules",
    "Pommade",
    "Crème",
    "Gel",
    "Solution pour application cutanée",
    "Collyre",
    "Gouttes auriculaires",
    "Pulvérisation nasale",
    "Aérosol doseur",
    "Poudre pour inhalation",
    "Bain de bouche",
    "Dispositif transdermique",
};
// What follows the strength in a denomination; tablets need nothing.
const char* const kPresentationSuffixes[] = {
    "",        "EFF",     "GÉL",         "SIROP",       "SUSP BUV", "SOL BUV", "GTTES BUV",      "AMP BUV",
    "SACHET",  "INJ",     "STYLO",       "SUPPO",       "OVULE",    "POMMADE", "CRÈME",          "GEL",
    "SOL CUT", "COLLYRE", "GTTES AURIC", "SPRAY NASAL", "AÉROSOL",  "INHAL",   "BAIN DE BOUCHE", "PATCH",
};
// Checks that the two presentation tables have the same length; their order against the enum still
// has to be kept by hand.
static_assert(std::size(kPresentations) == std::size(kPresentationSuffixes));

// One form of a molecule. Any member it leaves out takes the molecule's value: category and groups
// through the -1 and kSame markers, who through 'A'.
struct DrugForm {
    // An index into the presentation tables; it chooses the suffix written after the strength.
    int presentation = 0;
    // A null pointer marks an unused slot, and Vocabulary stops at the first one, so forms must be
    // listed from slot 0 with no gaps.
    const char* strengths = nullptr;  // "500 MG|1 G"; "" for a product named without strength
    // 'A', 'C' or 'B', the same convention as Drug::who.
    char who = 'A';
    // Checked against a width of 40 characters when the vocabulary is built.
    const char* posology = nullptr;
    // A form may belong to another category than its molecule, such as an antibiotic's eye drops
    // filed under ophthalmology.
    int category = -1;  // -1: the molecule's
    // A mask from the group bits; the kSame default takes the molecule's mask. A mask of 0 keeps
    // the form out of every group pool.
    std::uint32_t groups = kSame;
};

// A molecule and its forms. Each strength of each form becomes one product, so the table order
// fixes the product indexes that catalogues store.
struct Molecule {
    // Upper-case name, matched exactly, accents included, by MoleculeIndex for the condition
    // templates.
    const char* name;
    int category;
    std::uint32_t groups;
    // The draw weight in the catalogue pools, shared by all its products.
    int weight;
    // At most six forms; empty slots keep a null strengths pointer and end the list.
    DrugForm forms[6];
};

// clang-format off
const Molecule kMolecules[] = {
    // Antibiotics
    {"AMOXICILLINE", kAB, kRes | kUri, 5,
     {{kCp, "500 MG|1 G", 'A', "1 cp x 2/j pendant 8 jours"},
      {kGel, "500 MG", 'A', "2 gél x 2/j pendant 8 jours"},
      {kSusp, "125 MG/5 ML|250 MG/5 ML", 'C', "1 dose-poids x 3/j pendant 8 jours"},
      {kInj, "1 G", 'A', "1 inj IM x 2/j pendant 5 jours"}}},
    {"AMOX./AC. CLAVULANIQUE", kAB, kRes | kUri | kSki, 4,
     {{kCp, "500 MG/62.5 MG|1 G/125 MG", 'A', "1 cp x 2/j au repas pendant 8 jours"},
      {kSachet, "1 G/125 MG", 'A', "1 sachet x 2/j pendant 8 jours"},
      {kSusp, "100 MG", 'C', "1 dose-poids x 3/j pendant 8 jours"}}},
    {"AZITHROMYCINE", kAB, kRes, 4,
     {{kCp, "250 MG|500 MG", 'A', "2 cp J1 puis 1 cp/j 4 jours"},
      {kSusp, "200 MG/5 ML", 'C', "1 dose-poids/j pendant 3 jours"}}},
    {"CLARITHROMYCINE", kAB, kRes | kDig, 2,
     {{kCp, "250 MG|500 MG", 'A', "1 cp x 2/j pendant 7 jours"},
      {kSusp, "125 MG/5 ML", 'C', "1 dose-poids x 2/j pendant 7 jours"}}},
    {"ÉRYTHROMYCINE", kAB, kRes, 2,
     {{kCp, "500 MG", 'A', "1 cp x 2/j pendant 10 jours"},
      {kSachet, "250 MG", 'C', "1 sachet x 2/j pendant 10 jours"},
      {kGelCut, "4 %", 'A', "1 application le soir", kDE, kSki}}},
    {"SPIRAMYCINE", kAB, kRes, 2,
     {{kCp, "3 MUI", 'A', "1 cp x 2/j pendant 7 jours"},
      {kSachet, "750 000 UI", 'C', "1 sachet x 2/j pendant 7 jours"}}},
    {"PRISTINAMYCINE", kAB, kRes | kSki, 1, {{kCp, "500 MG", 'A', "2 cp x 2/j pendant 7 jours"}}},
    {"PÉNICILLINE V", kAB, kRes, 1, {{kCp, "1 MUI", 'A', "1 cp x 3/j pendant 10 jours"}}},
    {"BENZATHINE PÉNICILLINE", kAB, kRes, 1,
     {{kInj, "1.2 MUI|2.4 MUI", 'B', "1 inj IM toutes les 3 semaines"}}},
    {"CÉFIXIME", kAB, kRes | kUri, 3,
     {{kCp, "200 MG", 'A', "1 cp x 2/j pendant 7 jours"},
      {kSusp, "100 MG/5 ML", 'C', "1 dose-poids x 2/j pendant 8 jours"}}},
    {"CÉFUROXIME", kAB, kRes, 2,
     {{kCp, "250 MG|500 MG", 'A', "1 cp x 2/j pendant 7 jours"},
      {kSusp, "125 MG/5 ML", 'C', "1 dose-poids x 2/j pendant 8 jours"}}},
    {"CEFPODOXIME", kAB, kRes | kUri, 2,
     {{kCp, "100 MG", 'A', "2 cp x 2/j pendant 5 jours"},
      {kSusp, "40 MG/5 ML", 'C', "1 dose-poids x 2/j pendant 8 jours"}}},
    {"CEFTRIAXONE", kAB, kRes | kUri, 3, {{kInj, "500 MG|1 G", 'B', "1 inj IM/j pendant 5 jours"}}},
    {"CIPROFLOXACINE", kAB, kUri | kDig, 3,
     {{kCp, "500 MG", 'A', "1 cp x 2/j pendant 5 jours"},
      {kCollyre, "0.3 %", 'B', "1 goutte x 4/j pendant 7 jours", kOP, kEye}}},
    {"OFLOXACINE", kAB, kUri, 2,
     {{kCp, "200 MG", 'A', "1 cp x 2/j pendant 7 jours"},
      {kGttesAur, "0.3 %", 'B', "5 gouttes x 2/j pendant 7 jours", kOR, kRes}}},
    {"LÉVOFLOXACINE", kAB, kRes | kUri, 1, {{kCp, "500 MG", 'A', "1 cp/j pendant 7 jours"}}},
    {"NORFLOXACINE", kAB, kUri, 1, {{kCp, "400 MG", 'A', "1 cp x 2/j pendant 3 jours"}}},
    {"FOSFOMYCINE", kAB, kUri, 3, {{kSachet, "3 G", 'A', "1 sachet en prise unique le soir"}}},
    {"NITROFURANTOÏNE", kAB, kUri, 1, {{kGel, "50 MG", 'A', "1 gél x 3/j pendant 5 jours"}}},
    {"COTRIMOXAZOLE", kAB, kUri | kRes, 2,
     {{kCp, "400 MG/80 MG|800 MG/160 MG", 'A', "1 cp x 2/j pendant 5 jours"},
      {kSusp, "200 MG/40 MG", 'C', "1 c. mesure x 2/j pendant 5 jours"}}},
    {"MÉTRONIDAZOLE", kAB, kDig, 3,
     {{kCp, "250 MG|500 MG", 'A', "1 cp x 3/j pendant 7 jours"},
      {kSusp, "125 MG/5 ML", 'C', "1 c. mesure x 3/j pendant 7 jours"},
      {kOvule, "500 MG", 'A', "1 ovule le soir pendant 10 jours", kGY, kUri}}},
    {"DOXYCYCLINE", kAB, kRes | kSki, 2, {{kCp, "100 MG", 'A', "1 cp/j au repas pendant 10 jours"}}},
    {"GENTAMICINE", kAB, kUri, 1,
     {{kInj, "40 MG|80 MG", 'B', "1 inj IM/j pendant 5 jours"},
      {kCollyre, "0.3 %", 'B', "1 goutte x 4/j pendant 7 jours", kOP, kEye}}},
    {"TOBRAMYCINE", kAB, kEye, 2, {{kCollyre, "0.3 %", 'B', "1 goutte x 4/j pendant 7 jours", kOP}}},
    {"RIFAMYCINE", kAB, kEye, 1,
     {{kCollyre, "1 000 000 UI", 'B', "1 goutte x 4/j pendant 7 jours", kOP},
      {kGttesAur, "2.6 %", 'B', "5 gouttes x 2/j pendant 7 jours", kOR, kRes}}},
    {"ACIDE FUSIDIQUE", kAB, kSki, 3,
     {{kCreme, "2 %", 'B', "2 applications/j pendant 7 jours", kDE},
      {kPommade, "2 %", 'B', "2 applications/j pendant 7 jours", kDE}}},
    {"MUPIROCINE", kAB, kSki, 1, {{kPommade, "2 %", 'B', "3 applications/j pendant 5 jours", kDE}}},
    {"NIFUROXAZIDE", kGE, kDig, 2,
     {{kGel, "200 MG", 'A', "1 gél x 4/j pendant 3 jours"},
      {kSusp, "4 %", 'C', "1 c. mesure x 3/j pendant 3 jours"}}},

    // Pain and fever
    {"PARACÉTAMOL", kAG, kGen | kRes | kRhu | kNeu | kPre, 5,
     {{kCp, "500 MG|1 G", 'A', "1 cp x 3/j si douleur ou fièvre"},
      {kCpEff, "500 MG|1 G", 'A', "1 cp x 3/j si douleur"},
      {kGel, "500 MG", 'A', "2 gél x 3/j si douleur"},
      {kSirop, "2.4 %", 'C', "1 dose-poids x 4/j si fièvre"},
      {kSachet, "150 MG|250 MG", 'C', "1 sachet x 4/j si fièvre"},
      {kSuppo, "100 MG|200 MG|300 MG", 'C', "1 suppo x 3/j si fièvre"}}},
    {"PARACÉTAMOL/CODÉINE", kAG, kRhu, 2, {{kCp, "500 MG/30 MG", 'A', "1 cp x 3/j si douleur intense"}}},
    {"TRAMADOL", kAG, kRhu, 2,
     {{kGel, "50 MG", 'A', "1 gél x 2/j si douleur"}, {kCp, "100 MG LP", 'A', "1 cp x 2/j"}}},
    {"TRAMADOL/PARACÉTAMOL", kAG, kRhu, 1, {{kCp, "37.5 MG/325 MG", 'A', "1 cp x 3/j si douleur"}}},
    {"ASPIRINE", kAG, kGen, 2,
     {{kCpEff, "500 MG|1 G", 'A', "1 cp x 3/j si douleur"},
      {kSachet, "100 MG", 'A', "1 sachet/j au repas", kAC, kCar | kDia}}},
    {"NÉFOPAM", kAG, kRhu, 1, {{kInj, "20 MG", 'A', "1 inj IM x 2/j si douleur"}}},

    // Anti-inflammatory drugs
    {"IBUPROFÈNE", kAI, kGen | kRhu | kRes, 4,
     {{kCp, "200 MG|400 MG", 'A', "1 cp x 3/j au repas pendant 5 jours"},
      {kSusp, "100 MG/5 ML", 'C', "1 dose-poids x 3/j pendant 3 jours"}}},
    {"DICLOFÉNAC", kAI, kRhu, 4,
     {{kCp, "50 MG", 'A', "1 cp x 2/j au repas"},
      {kCp, "75 MG LP|100 MG LP", 'A', "1 cp/j au repas"},
      {kSuppo, "100 MG", 'A', "1 suppo le soir"},
      {kInj, "75 MG", 'A', "1 inj IM/j pendant 3 jours"},
      {kGelCut, "1 %", 'A', "3 applications/j"}}},
    {"KÉTOPROFÈNE", kAI, kRhu, 3,
     {{kGel, "50 MG", 'A', "1 gél x 3/j au repas"},
      {kCp, "100 MG LP|150 MG LP", 'A', "1 cp/j au repas"},
      {kInj, "100 MG", 'A', "1 inj IM/j pendant 3 jours"},
      {kGelCut, "2.5 %", 'A', "2 applications/j pendant 7 jours"}}},
    {"PIROXICAM", kAI, kRhu, 2,
     {{kGel, "20 MG", 'A', "1 gél/j au repas"}, {kInj, "20 MG", 'A', "1 inj IM/j pendant 2 jours"}}},
    {"MÉLOXICAM", kAI, kRhu, 2, {{kCp, "7.5 MG|15 MG", 'A', "1 cp/j au repas"}}},
    {"NAPROXÈNE", kAI, kRhu, 2, {{kCp, "250 MG|550 MG", 'A', "1 cp x 2/j au repas"}}},
    {"CÉLÉCOXIB", kAI, kRhu, 1, {{kGel, "100 MG|200 MG", 'A', "1 gél x 2/j"}}},
    {"ACÉCLOFÉNAC", kAI, kRhu, 1, {{kCp, "100 MG", 'A', "1 cp x 2/j au repas"}}},
    {"ACIDE NIFLUMIQUE", kAI, kRes | kRhu, 1, {{kGel, "250 MG", 'A', "1 gél x 3/j au repas"}}},
    {"ACIDE MÉFÉNAMIQUE", kAI, kPre, 1, {{kGel, "250 MG", 'A', "2 gél x 3/j pendant les règles"}}},

    // Corticoids
    {"PREDNISOLONE", kCO, kAll | kRes | kRhu, 3,
     {{kCpEff, "5 MG|20 MG", 'B', "1 mg/kg/j le matin pendant 5 jours"}}},
    {"PREDNISONE", kCO, kAll | kRhu, 2, {{kCp, "5 MG|20 MG", 'A', "1 cp le matin pendant 5 jours"}}},
    {"BÉTAMÉTHASONE", kCO, kAll | kRes, 3,
     {{kGttesBuv, "0.05 %", 'C', "10 gouttes/kg/j pendant 3 jours"},
      {kCp, "2 MG", 'A', "1 cp/j pendant 5 jours"},
      {kInj, "4 MG", 'A', "1 inj IM en dose unique"},
      {kCreme, "0.05 %", 'B', "1 application/j pendant 7 jours", kDE, kSki},
      {kPommade, "0.05 %", 'B', "1 application/j pendant 7 jours", kDE, kSki}}},
    {"DEXAMÉTHASONE", kCO, kAll | kRes, 1, {{kInj, "4 MG", 'A', "1 inj IM/j pendant 3 jours"}}},
    {"MÉTHYLPREDNISOLONE", kCO, kAll | kRhu, 1,
     {{kCp, "16 MG", 'A', "1 cp le matin pendant 5 jours"},
      {kInj, "40 MG|80 MG", 'A', "1 inj IM en dose unique"}}},
    {"HYDROCORTISONE", kCO, kAll, 2,
     {{kCreme, "1 %", 'B', "2 applications/j pendant 5 jours", kDE, kSki},
      {kInj, "100 MG", 'A', "1 inj IV en urgence"}}},
    {"CLOBÉTASOL", kDE, kSki, 1, {{kCreme, "0.05 %", 'A', "1 application/j pendant 7 jours"}}},

    // Antihistamines
    {"DESLORATADINE", kAH, kAll | kSki, 4,
     {{kCp, "5 MG", 'A', "1 cp/j"}, {kSirop, "0.5 MG/ML", 'C', "5 ml/j"}}},
    {"LORATADINE", kAH, kAll | kSki, 3, {{kCp, "10 MG", 'A', "1 cp/j"}, {kSirop, "1 MG/ML", 'C', "5 ml/j"}}},
    {"CÉTIRIZINE", kAH, kAll | kSki, 3,
     {{kCp, "10 MG", 'A', "1 cp le soir"}, {kGttesBuv, "10 MG/ML", 'C', "10 gouttes le soir"}}},
    {"LÉVOCÉTIRIZINE", kAH, kAll, 2, {{kCp, "5 MG", 'A', "1 cp le soir"}}},
    {"FEXOFÉNADINE", kAH, kAll, 1, {{kCp, "120 MG|180 MG", 'A', "1 cp/j"}}},
    {"EBASTINE", kAH, kAll, 1, {{kCp, "10 MG|20 MG", 'A', "1 cp/j"}}},
    {"DEXCHLORPHÉNIRAMINE", kAH, kAll | kSki, 2,
     {{kCp, "2 MG", 'A', "1 cp x 3/j"},
      {kSirop, "0.01 %", 'C', "1 c. à café x 3/j"},
      {kInj, "5 MG", 'A', "1 inj IM en dose unique"}}},
    {"MÉQUITAZINE", kAH, kAll, 1,
     {{kCp, "5 MG", 'A', "1 cp x 2/j"}, {kSirop, "0.05 %", 'C', "1 c. à café x 2/j"}}},
    {"HYDROXYZINE", kPS, kNeu | kSki | kAll, 3,
     {{kCp, "25 MG", 'A', "1 cp le soir"}, {kSirop, "2 MG/ML", 'C', "1 dose-poids le soir"}}},

    // Respiratory
    {"SALBUTAMOL", kPN, kAll, 4,
     {{kAerosol, "100 µG/DOSE", 'B', "2 bouffées si crise"},
      {kSirop, "2 MG/5 ML", 'C', "1 c. mesure x 3/j"},
      {kCp, "2 MG|4 MG", 'A', "1 cp x 3/j"}}},
    {"TERBUTALINE", kPN, kAll, 1,
     {{kInhal, "500 µG/DOSE", 'B', "1 inhalation si crise"},
      {kSirop, "0.3 MG/ML", 'C', "1 c. mesure x 3/j"}}},
    {"BÉCLOMÉTASONE", kPN, kAll, 3,
     {{kAerosol, "50 µG/DOSE|250 µG/DOSE", 'B', "2 bouffées x 2/j"},
      {kSpray, "50 µG/DOSE", 'B', "2 pulvérisations x 2/j", kOR, kAll | kRes}}},
    {"BUDÉSONIDE", kPN, kAll, 2,
     {{kInhal, "200 µG/DOSE|400 µG/DOSE", 'B', "1 inhalation x 2/j"},
      {kSpray, "64 µG/DOSE", 'B', "2 pulvérisations/j", kOR, kAll | kRes}}},
    {"FLUTICASONE", kPN, kAll, 2,
     {{kAerosol, "125 µG/DOSE|250 µG/DOSE", 'B', "2 bouffées x 2/j"},
      {kSpray, "50 µG/DOSE", 'B', "2 pulvérisations/j", kOR, kAll | kRes}}},
    {"MOMÉTASONE", kOR, kAll | kRes, 2, {{kSpray, "50 µG/DOSE", 'B', "2 pulvérisations/j"}}},
    {"SALMÉTÉROL/FLUTICASONE", kPN, kAll, 3,
     {{kInhal, "50/250 µG|50/500 µG", 'A', "1 inhalation x 2/j"},
      {kAerosol, "25/125 µG|25/250 µG", 'A', "2 bouffées x 2/j"}}},
    {"FORMOTÉROL/BUDÉSONIDE", kPN, kAll, 2, {{kInhal, "6/200 µG|12/400 µG", 'A', "1 inhalation x 2/j"}}},
    {"TIOTROPIUM", kPN, kAll, 1, {{kInhal, "18 µG", 'A', "1 inhalation/j le matin"}}},
    {"MONTÉLUKAST", kPN, kAll, 3,
     {{kCp, "10 MG", 'A', "1 cp le soir"}, {kCp, "4 MG|5 MG", 'C', "1 cp à croquer le soir"}}},
    {"THÉOPHYLLINE", kPN, kAll, 1, {{kGel, "100 MG LP|200 MG LP|300 MG LP", 'A', "1 gél x 2/j"}}},
    {"AMBROXOL", kPN, kRes, 3,
     {{kSirop, "15 MG/5 ML", 'C', "1 c. mesure x 3/j"},
      {kSirop, "30 MG/5 ML", 'A', "1 c. mesure x 3/j"},
      {kCp, "30 MG", 'A', "1 cp x 3/j"}}},
    {"CARBOCISTÉINE", kPN, kRes, 3,
     {{kSirop, "2 %", 'C', "1 c. à café x 3/j"}, {kSirop, "5 %", 'A', "1 c. à soupe x 3/j"}}},
    {"ACÉTYLCYSTÉINE", kPN, kRes, 3,
     {{kSachet, "100 MG", 'C', "1 sachet x 3/j"},
      {kSachet, "200 MG", 'A', "1 sachet x 3/j"},
      {kCpEff, "600 MG", 'A', "1 cp/j"}}},
    {"BROMHEXINE", kPN, kRes, 2,
     {{kSirop, "4 MG/5 ML", 'B', "1 c. mesure x 3/j"}, {kCp, "8 MG", 'A', "1 cp x 3/j"}}},
    {"DEXTROMÉTHORPHANE", kPN, kRes, 2, {{kSirop, "15 MG/5 ML", 'A', "1 c. mesure x 3/j si toux"}}},
    {"PHOLCODINE", kPN, kRes, 1, {{kSirop, "0.13 %", 'A', "1 c. à soupe x 3/j"}}},
    {"OXOMÉMAZINE", kPN, kRes, 3, {{kSirop, "0.033 %", 'B', "1 c. à soupe x 3/j"}}},
    {"OSELTAMIVIR", kAV, kRes, 1, {{kGel, "75 MG", 'A', "1 gél x 2/j pendant 5 jours"}}},

    // Ear, nose and throat
    {"CHLORURE DE SODIUM", kOR, kRes | kGen, 4,
     {{kSpray, "0.9 %", 'B', "Lavage nasal 3 fois/j"},
      {kCollyre, "0.9 %", 'B', "Lavage oculaire 3 fois/j", kOP, kEye}}},
    {"OXYMÉTAZOLINE", kOR, kRes, 2, {{kSpray, "0.05 %", 'A', "1 pulvérisation x 2/j, 5 jours max"}}},
    {"PSEUDOÉPHÉDRINE/IBUPROFÈNE", kOR, kRes, 2, {{kCp, "30 MG/200 MG", 'A', "1 cp x 3/j pendant 5 jours"}}},
    {"CHLORHEXIDINE", kOR, kRes, 2,
     {{kBain, "0.12 %", 'A', "Bain de bouche x 3/j"},
      {kSolCut, "0.05 %", 'B', "Nettoyer la plaie 2 fois/j", kDE, kSki}}},
    {"HEXÉTIDINE", kOR, kRes, 2, {{kBain, "0.1 %", 'A', "Gargarisme x 3/j"}}},
    {"NÉOMYCINE/POLYMYXINE B", kOR, kRes, 1, {{kGttesAur, "", 'B', "4 gouttes x 2/j pendant 7 jours"}}},

    // Skin
    {"ÉCONAZOLE", kAF, kSki, 3,
     {{kCreme, "1 %", 'B', "2 applications/j pendant 3 semaines"},
      {kOvule, "150 MG", 'A', "1 ovule le soir pendant 3 jours", kGY, kUri}}},
    {"KÉTOCONAZOLE", kAF, kSki, 2, {{kCreme, "2 %", 'B', "1 application/j pendant 3 semaines"}}},
    {"TERBINAFINE", kAF, kSki, 2,
     {{kCreme, "1 %", 'B', "1 application/j pendant 2 semaines"},
      {kCp, "250 MG", 'A', "1 cp/j pendant 6 semaines"}}},
    {"FLUCONAZOLE", kAF, kSki | kUri, 2,
     {{kGel, "150 MG", 'A', "1 gél en prise unique"}, {kGel, "50 MG", 'A', "1 gél/j pendant 7 jours"}}},
    {"MICONAZOLE", kAF, kSki | kDig, 2,
     {{kGelCut, "2 %", 'B', "1 c. mesure x 4/j pendant 10 jours", kAF, kDig},
      {kCreme, "2 %", 'B', "2 applications/j pendant 2 semaines", kAF, kSki}}},
    {"NYSTATINE", kAF, kDig, 1, {{kSusp, "100 000 UI/ML", 'B', "1 ml x 4/j pendant 10 jours"}}},
    {"CICLOPIROX", kAF, kSki, 1, {{kCreme, "1 %", 'B', "2 applications/j pendant 3 semaines"}}},
    {"PERMÉTHRINE", kAP, kSki, 1, {{kCreme, "5 %", 'B', "1 application, à renouveler à J7"}}},
    {"BENZOATE DE BENZYLE", kAP, kSki, 1, {{kSolCut, "10 %", 'B', "1 application, à renouveler à J8"}}},
    {"IVERMECTINE", kAP, kSki, 1, {{kCp, "3 MG", 'A', "4 cp en prise unique"}}},
    {"ACICLOVIR", kAV, kSki, 2,
     {{kCreme, "5 %", 'B', "5 applications/j pendant 5 jours"},
      {kCp, "200 MG|800 MG", 'A', "1 cp x 5/j pendant 7 jours"},
      {kPommade, "3 %", 'B', "1 application x 5/j", kOP, kEye}}},
    {"VALACICLOVIR", kAV, kSki, 1, {{kCp, "500 MG", 'A', "2 cp x 3/j pendant 7 jours"}}},
    {"ADAPALÈNE", kDE, kSki, 1, {{kGelCut, "0.1 %", 'A', "1 application le soir"}}},
    {"PEROXYDE DE BENZOYLE", kDE, kSki, 1, {{kGelCut, "5 %|10 %", 'A', "1 application le soir"}}},
    {"GLYCÉROL/VASELINE/PARAFFINE", kDE, kSki, 2, {{kCreme, "", 'B', "2 applications/j"}}},
    {"OXYDE DE ZINC", kDE, kSki, 1, {{kPommade, "10 %", 'C', "Sur le siège à chaque change"}}},
    {"SULFADIAZINE ARGENTIQUE", kDE, kSki, 1, {{kCreme, "1 %", 'B', "1 application/j sur la brûlure"}}},
    {"POVIDONE IODÉE", kDE, kSki, 2, {{kSolCut, "10 %", 'B', "Nettoyer la plaie 2 fois/j"}}},

    // Eyes
    {"DEXAMÉTHASONE/TOBRAMYCINE", kOP, kEye, 1, {{kCollyre, "", 'A', "1 goutte x 4/j pendant 7 jours"}}},
    {"CROMOGLICATE DE SODIUM", kOP, kEye | kAll, 1, {{kCollyre, "2 %", 'B', "1 goutte x 4/j"}}},
    {"OLOPATADINE", kOP, kEye | kAll, 1, {{kCollyre, "0.1 %", 'B', "1 goutte x 2/j"}}},
    {"HYALURONATE DE SODIUM", kOP, kEye, 1, {{kCollyre, "0.15 %", 'B', "1 goutte x 4/j"}}},
    {"TIMOLOL", kOP, 0, 1, {{kCollyre, "0.25 %|0.5 %", 'A', "1 goutte x 2/j"}}},
    {"LATANOPROST", kOP, 0, 1, {{kCollyre, "0.005 %", 'A', "1 goutte le soir"}}},

    // Heart and vessels
    {"AMLODIPINE", kHT, kCar, 5, {{kCp, "5 MG|10 MG", 'A', "1 cp le matin"}}},
    {"NIFÉDIPINE", kHT, kCar, 1, {{kCp, "20 MG LP", 'A', "1 cp x 2/j"}}},
    {"NICARDIPINE", kHT, kCar | kPre, 1,
     {{kGel, "20 MG", 'A', "1 gél x 3/j"}, {kGel, "50 MG LP", 'A', "1 gél x 2/j"}}},
    {"CAPTOPRIL", kHT, kCar, 2, {{kCp, "25 MG|50 MG", 'A', "1 cp x 2/j"}}},
    {"ÉNALAPRIL", kHT, kCar, 3, {{kCp, "5 MG|10 MG|20 MG", 'A', "1 cp/j"}}},
    {"LISINOPRIL", kHT, kCar, 2, {{kCp, "5 MG|20 MG", 'A', "1 cp/j"}}},
    {"RAMIPRIL", kHT, kCar, 3, {{kCp, "2.5 MG|5 MG|10 MG", 'A', "1 cp/j"}}},
    {"PÉRINDOPRIL", kHT, kCar, 3, {{kCp, "4 MG|8 MG", 'A', "1 cp le matin"}}},
    {"LOSARTAN", kHT, kCar, 3, {{kCp, "50 MG|100 MG", 'A', "1 cp/j"}}},
    {"VALSARTAN", kHT, kCar, 3, {{kCp, "80 MG|160 MG", 'A', "1 cp/j"}}},
    {"IRBÉSARTAN", kHT, kCar, 2, {{kCp, "150 MG|300 MG", 'A', "1 cp/j"}}},
    {"CANDÉSARTAN", kHT, kCar, 2, {{kCp, "8 MG|16 MG", 'A', "1 cp/j"}}},
    {"TELMISARTAN", kHT, kCar, 1, {{kCp, "40 MG|80 MG", 'A', "1 cp/j"}}},
    {"LOSARTAN/HCTZ", kHT, kCar, 2, {{kCp, "50/12.5 MG|100/25 MG", 'A', "1 cp le matin"}}},
    {"VALSARTAN/HCTZ", kHT, kCar, 1, {{kCp, "80/12.5 MG|160/12.5 MG", 'A', "1 cp le matin"}}},
    {"AMLODIPINE/VALSARTAN", kHT, kCar, 1, {{kCp, "5/80 MG|10/160 MG", 'A', "1 cp/j"}}},
    {"HYDROCHLOROTHIAZIDE", kHT, kCar, 2, {{kCp, "25 MG", 'A', "1 cp le matin"}}},
    {"INDAPAMIDE", kHT, kCar, 3, {{kCp, "1.5 MG LP", 'A', "1 cp le matin"}}},
    {"ATÉNOLOL", kHT, kCar, 2, {{kCp, "50 MG|100 MG", 'A', "1 cp le matin"}}},
    {"BISOPROLOL", kHT, kCar, 4, {{kCp, "2.5 MG|5 MG|10 MG", 'A', "1 cp le matin"}}},
    {"NÉBIVOLOL", kHT, kCar, 1, {{kCp, "5 MG", 'A', "1 cp/j"}}},
    {"PROPRANOLOL", kHT, kCar | kNeu | kThy, 2, {{kCp, "40 MG", 'A', "1 cp x 2/j"}}},
    {"MÉTHYLDOPA", kHT, kCar | kPre, 2, {{kCp, "250 MG|500 MG", 'A', "1 cp x 3/j"}}},
    {"RILMÉNIDINE", kHT, kCar, 1, {{kCp, "1 MG", 'A', "1 cp/j"}}},
    {"FUROSÉMIDE", kCV, kCar, 3,
     {{kCp, "40 MG", 'A', "1 cp le matin"}, {kInj, "20 MG", 'A', "1 inj IV le matin"}}},
    {"SPIRONOLACTONE", kCV, kCar, 2, {{kCp, "25 MG|50 MG", 'A', "1 cp le matin"}}},
    {"CARVÉDILOL", kCV, kCar, 1, {{kCp, "6.25 MG|25 MG", 'A', "1 cp x 2/j"}}},
    {"DIGOXINE", kCV, kCar, 1, {{kCp, "0.25 MG", 'A', "1 cp/j 5 jours sur 7"}}},
    {"AMIODARONE", kCV, kCar, 1, {{kCp, "200 MG", 'A', "1 cp/j 5 jours sur 7"}}},
    {"ISOSORBIDE DINITRATE", kCV, kCar, 1, {{kCp, "5 MG", 'A', "1 cp sublingual si douleur"}}},
    {"TRINITRINE", kCV, kCar, 1, {{kPatch, "5 MG/24 H|10 MG/24 H", 'A', "1 patch/j, à retirer la nuit"}}},
    {"MOLSIDOMINE", kCV, kCar, 1, {{kCp, "2 MG|4 MG", 'A', "1 cp x 3/j"}}},
    {"TRIMÉTAZIDINE", kCV, kCar, 2, {{kCp, "35 MG LP", 'A', "1 cp x 2/j au repas"}}},
    {"DIOSMINE", kCV, kCar | kDig, 2, {{kCp, "600 MG", 'A', "1 cp/j le matin"}}},
    {"CLOPIDOGREL", kAC, kCar, 3, {{kCp, "75 MG", 'A', "1 cp/j"}}},
    {"ACÉNOCOUMAROL", kAC, kCar, 2, {{kCp, "4 MG", 'A', "Dose selon INR, le soir"}}},
    {"FLUINDIONE", kAC, kCar, 1, {{kCp, "20 MG", 'A', "Dose selon INR, le soir"}}},
    {"RIVAROXABAN", kAC, kCar, 1, {{kCp, "15 MG|20 MG", 'A', "1 cp/j au repas"}}},
    {"ÉNOXAPARINE", kAC, kCar, 2, {{kInj, "4000 UI|6000 UI", 'A', "1 inj SC/j"}}},
    {"ATORVASTATINE", kHL, kCar | kDia, 4, {{kCp, "10 MG|20 MG|40 MG", 'A', "1 cp le soir"}}},
    {"SIMVASTATINE", kHL, kCar | kDia, 3, {{kCp, "20 MG|40 MG", 'A', "1 cp le soir"}}},
    {"ROSUVASTATINE", kHL, kCar | kDia, 3, {{kCp, "5 MG|10 MG|20 MG", 'A', "1 cp le soir"}}},
    {"PRAVASTATINE", kHL, kCar, 1, {{kCp, "20 MG|40 MG", 'A', "1 cp le soir"}}},
    {"FÉNOFIBRATE", kHL, kCar, 2, {{kGel, "200 MG", 'A', "1 gél/j au repas"}}},
    {"ÉZÉTIMIBE", kHL, kCar, 1, {{kCp, "10 MG", 'A', "1 cp/j"}}},
    {"OMÉGA 3", kHL, kCar, 1, {{kGel, "1 G", 'A', "1 gél x 2/j au repas"}}},
    {"CHLORURE DE POTASSIUM", kDV, kCar, 1, {{kGel, "600 MG LP", 'A', "1 gél x 2/j au repas"}}},

    // Diabetes
    {"METFORMINE", kDB, kDia, 5, {{kCp, "500 MG|850 MG|1000 MG", 'A', "1 cp x 2/j aux repas"}}},
    {"GLIBENCLAMIDE", kDB, kDia, 3, {{kCp, "5 MG", 'A', "1 cp le matin"}}},
    {"GLICLAZIDE", kDB, kDia, 4, {{kCp, "30 MG LM|60 MG LM", 'A', "1 cp le matin"}}},
    {"GLIMÉPIRIDE", kDB, kDia, 3, {{kCp, "1 MG|2 MG|3 MG|4 MG", 'A', "1 cp le matin"}}},
    {"RÉPAGLINIDE", kDB, kDia, 1, {{kCp, "1 MG|2 MG", 'A', "1 cp avant chaque repas"}}},
    {"SITAGLIPTINE", kDB, kDia, 2, {{kCp, "50 MG|100 MG", 'A', "1 cp/j"}}},
    {"VILDAGLIPTINE", kDB, kDia, 2, {{kCp, "50 MG", 'A', "1 cp x 2/j"}}},
    {"SITAGLIPTINE/METFORMINE", kDB, kDia, 1, {{kCp, "50/1000 MG", 'A', "1 cp x 2/j aux repas"}}},
    {"VILDAGLIPTINE/METFORMINE", kDB, kDia, 1, {{kCp, "50/850 MG|50/1000 MG", 'A', "1 cp x 2/j aux repas"}}},
    {"DAPAGLIFLOZINE", kDB, kDia, 1, {{kCp, "10 MG", 'A', "1 cp le matin"}}},
    {"EMPAGLIFLOZINE", kDB, kDia, 1, {{kCp, "10 MG|25 MG", 'A', "1 cp le matin"}}},
    {"INSULINE GLARGINE", kDB, kDia, 3, {{kStylo, "100 UI/ML", 'B', "20 UI le soir"}}},
    {"INSULINE DÉTÉMIR", kDB, kDia, 1, {{kStylo, "100 UI/ML", 'B', "14 UI le soir"}}},
    {"INSULINE ASPARTE", kDB, kDia, 2, {{kStylo, "100 UI/ML", 'B', "Selon glycémie avant les repas"}}},
    {"INSULINE ASPARTE 30/70", kDB, kDia, 1, {{kStylo, "100 UI/ML", 'B', "1 inj SC matin et soir"}}},
    {"INSULINE NPH", kDB, kDia, 2, {{kInj, "100 UI/ML", 'B', "1 inj SC matin et soir"}}},
    {"INSULINE RAPIDE", kDB, kDia, 2, {{kInj, "100 UI/ML", 'B', "Selon glycémie avant les repas"}}},
    {"GLUCAGON", kDB, kDia, 1, {{kInj, "1 MG", 'B', "1 inj SC si hypoglycémie sévère"}}},

    // Digestive
    {"OMÉPRAZOLE", kGE, kDig, 5, {{kGel, "10 MG|20 MG", 'A', "1 gél le matin à jeun"}}},
    {"ÉSOMÉPRAZOLE", kGE, kDig, 4,
     {{kCp, "20 MG|40 MG", 'A', "1 cp le matin à jeun"}, {kSachet, "10 MG", 'C', "1 sachet/j le matin"}}},
    {"LANSOPRAZOLE", kGE, kDig, 2, {{kGel, "15 MG|30 MG", 'A', "1 gél le matin à jeun"}}},
    {"PANTOPRAZOLE", kGE, kDig, 3, {{kCp, "20 MG|40 MG", 'A', "1 cp le matin à jeun"}}},
    {"RABÉPRAZOLE", kGE, kDig, 1, {{kCp, "10 MG|20 MG", 'A', "1 cp le matin à jeun"}}},
    {"FAMOTIDINE", kGE, kDig, 1, {{kCp, "20 MG|40 MG", 'A', "1 cp le soir"}}},
    {"HYDROXYDE D'ALUMINIUM/MAGNÉSIUM", kGE, kDig, 3,
     {{kSusp, "", 'A', "1 c. à soupe après les repas"}, {kSachet, "", 'A', "1 sachet après les repas"}}},
    {"ALGINATE/BICARBONATE DE SODIUM", kGE, kDig, 2, {{kSusp, "", 'A', "1 sachet-dose après les repas"}}},
    {"SUCRALFATE", kGE, kDig, 1, {{kSachet, "1 G", 'A', "1 sachet x 3/j avant les repas"}}},
    {"DOMPÉRIDONE", kGE, kDig, 4,
     {{kCp, "10 MG", 'A', "1 cp x 3/j avant les repas"},
      {kSusp, "1 MG/ML", 'C', "1 dose-poids x 3/j avant les repas"}}},
    {"MÉTOCLOPRAMIDE", kGE, kDig, 3,
     {{kCp, "10 MG", 'A', "1 cp x 3/j avant les repas"}, {kInj, "10 MG", 'A', "1 inj IM si vomissements"}}},
    {"MÉTOPIMAZINE", kGE, kDig, 1,
     {{kSolBuv, "0.1 %", 'C', "1 dose-poids x 2/j"}, {kSuppo, "5 MG", 'C', "1 suppo x 2/j"}}},
    {"ONDANSÉTRON", kGE, kDig, 1, {{kCp, "4 MG|8 MG", 'A', "1 cp x 2/j"}}},
    {"PHLOROGLUCINOL", kAS, kDig | kUri | kPre, 4,
     {{kCp, "80 MG", 'A', "2 cp x 3/j si douleur"},
      {kSuppo, "150 MG", 'A', "1 suppo x 2/j"},
      {kInj, "40 MG", 'A', "1 inj IM si douleur"}}},
    {"TRIMÉBUTINE", kAS, kDig, 3,
     {{kCp, "100 MG|200 MG", 'A', "1 cp x 3/j avant les repas"},
      {kSusp, "4.8 MG/ML", 'C', "1 dose-poids x 3/j"}}},
    {"PINAVÉRIUM", kAS, kDig, 2, {{kCp, "50 MG|100 MG", 'A', "1 cp x 3/j au repas"}}},
    {"MÉBÉVÉRINE", kAS, kDig, 2, {{kGel, "200 MG LP", 'A', "1 gél x 2/j"}}},
    {"ALVÉRINE/SIMÉTICONE", kAS, kDig, 1, {{kGel, "60 MG/300 MG", 'A', "1 gél x 3/j"}}},
    {"BUTYLSCOPOLAMINE", kAS, kDig, 2,
     {{kCp, "10 MG", 'A', "1 cp x 3/j si douleur"}, {kInj, "20 MG", 'A', "1 inj IM si douleur"}}},
    {"TIÉMONIUM", kAS, kDig | kUri, 1, {{kGel, "50 MG", 'A', "1 gél x 3/j"}}},
    {"DIOSMECTITE", kGE, kDig, 4, {{kSachet, "3 G", 'B', "1 sachet x 3/j"}}},
    {"RACÉCADOTRIL", kGE, kDig, 3,
     {{kGel, "100 MG", 'A', "1 gél x 3/j pendant 3 jours"}, {kSachet, "10 MG|30 MG", 'C', "1 sachet x 3/j"}}},
    {"LOPÉRAMIDE", kGE, kDig, 2, {{kGel, "2 MG", 'A', "1 gél après chaque selle liquide"}}},
    {"SOLUTÉ DE RÉHYDRATATION ORALE", kGE, kDig, 4, {{kSachet, "", 'B', "À volonté par petites prises"}}},
    {"SACCHAROMYCES BOULARDII", kGE, kDig, 2,
     {{kGel, "250 MG", 'A', "1 gél x 2/j pendant 5 jours"},
      {kSachet, "100 MG", 'C', "1 sachet x 2/j pendant 5 jours"}}},
    {"LACTULOSE", kGE, kDig, 2, {{kSachet, "10 G", 'B', "1 sachet x 2/j"}}},
    {"MACROGOL", kGE, kDig, 2,
     {{kSachet, "4 G", 'C', "1 sachet/j le matin"}, {kSachet, "10 G", 'A', "1 sachet/j le matin"}}},
    {"BISACODYL", kGE, kDig, 1, {{kCp, "5 MG", 'A', "1 cp le soir"}}},
    {"SECNIDAZOLE", kAP, kDig | kUri, 1, {{kSachet, "2 G", 'A', "1 sachet en prise unique"}}},
    {"ALBENDAZOLE", kAP, kDig, 2,
     {{kCp, "400 MG", 'B', "1 cp en prise unique"}, {kSusp, "4 %", 'C', "1 flacon en prise unique"}}},
    {"MÉBENDAZOLE", kAP, kDig, 2,
     {{kCp, "100 MG", 'B', "1 cp x 2/j pendant 3 jours"},
      {kSusp, "2 %", 'C', "1 c. mesure x 2/j pendant 3 jours"}}},

    // Urology and gynaecology
    {"TAMSULOSINE", kUR, kUri, 2, {{kGel, "0.4 MG LP", 'A', "1 gél le soir"}}},
    {"ALFUZOSINE", kUR, kUri, 2, {{kCp, "10 MG LP", 'A', "1 cp le soir"}}},
    {"FINASTÉRIDE", kUR, kUri, 1, {{kCp, "5 MG", 'A', "1 cp/j"}}},
    {"SOLIFÉNACINE", kUR, kUri, 1, {{kCp, "5 MG", 'A', "1 cp/j"}}},
    {"SILDÉNAFIL", kUR, 0, 1, {{kCp, "50 MG|100 MG", 'A', "1 cp 1 h avant le rapport"}}},
    {"PROGESTÉRONE", kGY, kPre, 1, {{kGel, "100 MG|200 MG", 'A', "1 gél le soir du 16e au 25e jour"}}},
    {"DYDROGESTÉRONE", kGY, kPre, 1, {{kCp, "10 MG", 'A', "1 cp x 2/j du 16e au 25e jour"}}},
    {"DÉSOGESTREL", kGY, 0, 1, {{kCp, "75 µG", 'A', "1 cp/j en continu"}}},

    // Vitamins, minerals, blood
    {"ACIDE FOLIQUE", kVI, kPre | kAne, 3, {{kCp, "0.4 MG|5 MG", 'A', "1 cp/j"}}},
    {"FUMARATE FERREUX", kAN, kAne | kPre, 3, {{kCp, "200 MG", 'A', "1 cp/j à jeun pendant 3 mois"}}},
    {"SULFATE FERREUX", kAN, kAne | kPre, 2, {{kCp, "80 MG LP", 'A', "1 cp/j avant le repas"}}},
    {"SULFATE FERREUX/ACIDE FOLIQUE", kAN, kPre | kAne, 2, {{kCp, "", 'A', "1 cp/j avant le repas"}}},
    {"FER", kAN, kAne, 2, {{kSirop, "50 MG/5 ML", 'C', "1 c. mesure/j pendant 3 mois"}}},
    {"CYANOCOBALAMINE", kAN, kAne, 1, {{kInj, "1000 µG", 'A', "1 inj IM par semaine pendant 1 mois"}}},
    {"VITAMINE C", kVI, kGen, 3, {{kCpEff, "500 MG|1 G", 'A', "1 cp/j le matin"}}},
    {"CHOLÉCALCIFÉROL", kVI, kGen | kRhu | kPre, 3,
     {{kAmpBuv, "100 000 UI|200 000 UI", 'B', "1 ampoule tous les 3 mois"},
      {kGttesBuv, "10 000 UI/ML", 'C', "3 gouttes/j"}}},
    {"CALCIUM/VITAMINE D3", kVI, kRhu | kPre, 2, {{kCp, "500 MG/400 UI|1000 MG/880 UI", 'A', "1 cp/j"}}},
    {"VITAMINE B1/B6/B12", kVI, kGen | kNeu | kRhu, 2, {{kCp, "", 'A', "1 cp x 2/j"}}},
    {"MULTIVITAMINES", kVI, kGen, 2, {{kCp, "", 'A', "1 cp/j"}, {kSirop, "", 'C', "1 c. mesure/j"}}},
    {"MAGNÉSIUM/VITAMINE B6", kVI, kGen | kNeu | kPre, 3,
     {{kCp, "", 'A', "2 cp x 2/j"}, {kAmpBuv, "", 'A', "1 ampoule x 2/j"}}},
    {"ZINC", kVI, kDig, 1, {{kCp, "20 MG", 'C', "1 cp/j pendant 10 jours"}}},

    // Mind and nerves
    {"ALPRAZOLAM", kPS, kNeu, 3, {{kCp, "0.25 MG|0.5 MG", 'A', "1 cp le soir"}}},
    {"BROMAZÉPAM", kPS, kNeu, 3, {{kCp, "6 MG", 'A', "1/2 cp le soir"}}},
    {"DIAZÉPAM", kPS, kNeu, 2,
     {{kCp, "5 MG|10 MG", 'A', "1 cp le soir"}, {kInj, "10 MG", 'A', "1 inj IM si crise"}}},
    {"LORAZÉPAM", kPS, kNeu, 1, {{kCp, "1 MG|2.5 MG", 'A', "1 cp le soir"}}},
    {"PRAZÉPAM", kPS, kNeu, 1, {{kCp, "10 MG", 'A', "1 cp le soir"}}},
    {"ZOLPIDEM", kPS, kNeu, 1, {{kCp, "10 MG", 'A', "1/2 à 1 cp au coucher"}}},
    {"SERTRALINE", kPS, kNeu, 3, {{kGel, "50 MG", 'A', "1 gél le matin"}}},
    {"FLUOXÉTINE", kPS, kNeu, 3, {{kGel, "20 MG", 'A', "1 gél le matin"}}},
    {"PAROXÉTINE", kPS, kNeu, 2, {{kCp, "20 MG", 'A', "1 cp le matin"}}},
    {"ESCITALOPRAM", kPS, kNeu, 3, {{kCp, "10 MG|20 MG", 'A', "1 cp le matin"}}},
    {"AMITRIPTYLINE", kPS, kNeu | kRhu, 2, {{kCp, "25 MG", 'A', "1 cp le soir"}}},
    {"VENLAFAXINE", kPS, kNeu, 1, {{kGel, "37.5 MG LP|75 MG LP", 'A', "1 gél/j au repas"}}},
    {"MIRTAZAPINE", kPS, kNeu, 1, {{kCp, "15 MG|30 MG", 'A', "1 cp le soir"}}},
    {"SULPIRIDE", kPS, kNeu, 1, {{kGel, "50 MG", 'A', "1 gél x 2/j"}}},
    {"OLANZAPINE", kPS, 0, 1, {{kCp, "5 MG|10 MG", 'A', "1 cp le soir"}}},
    {"RISPÉRIDONE", kPS, 0, 1, {{kCp, "1 MG|2 MG", 'A', "1 cp x 2/j"}}},
    {"SUMATRIPTAN", kNE, kNeu, 2, {{kCp, "50 MG", 'A', "1 cp au début de la crise"}}},
    {"ZOLMITRIPTAN", kNE, kNeu, 1, {{kCp, "2.5 MG", 'A', "1 cp au début de la crise"}}},
    {"FLUNARIZINE", kNE, kNeu, 1, {{kGel, "5 MG|10 MG", 'A', "1 gél le soir"}}},
    {"BÉTAHISTINE", kNE, kNeu, 2, {{kCp, "8 MG|16 MG|24 MG", 'A', "1 cp x 2/j au repas"}}},
    {"ACÉTYLLEUCINE", kNE, kNeu, 2, {{kCp, "500 MG", 'A', "2 cp x 2/j"}}},
    {"PIRACÉTAM", kNE, kNeu, 1, {{kCp, "800 MG|1200 MG", 'A', "1 cp x 3/j"}}},
    {"CARBAMAZÉPINE", kNE, kNeu, 2, {{kCp, "200 MG|400 MG LP", 'A', "1 cp x 2/j"}}},
    {"VALPROATE DE SODIUM", kNE, kNeu, 2,
     {{kCp, "200 MG|500 MG", 'A', "1 cp x 2/j"}, {kSolBuv, "200 MG/ML", 'C', "Dose-poids en 2 prises"}}},
    {"LÉVÉTIRACÉTAM", kNE, kNeu, 1, {{kCp, "500 MG|1000 MG", 'A', "1 cp x 2/j"}}},
    {"PRÉGABALINE", kNE, kNeu | kRhu, 2, {{kGel, "75 MG|150 MG", 'A', "1 gél x 2/j"}}},
    {"GABAPENTINE", kNE, kNeu, 1, {{kGel, "300 MG", 'A', "1 gél x 3/j"}}},
    {"LÉVODOPA/BENSÉRAZIDE", kNE, 0, 1, {{kGel, "100/25 MG", 'A', "1 gél x 3/j"}}},
    {"DONÉPÉZIL", kNE, 0, 1, {{kCp, "5 MG|10 MG", 'A', "1 cp le soir"}}},

    // Thyroid
    {"LÉVOTHYROXINE", kEN, kThy, 4,
     {{kCp, "25 µG|50 µG|75 µG|100 µG|125 µG", 'A', "1 cp le matin à jeun"},
      {kGttesBuv, "5 µG/GOUTTE", 'C', "Gouttes selon le poids, le matin"}}},
    {"CARBIMAZOLE", kEN, kThy, 1, {{kCp, "5 MG|20 MG", 'A', "1 cp/j"}}},
    {"PROPYLTHIOURACILE", kEN, kThy, 1, {{kCp, "50 MG", 'A', "1 cp x 3/j"}}},

    // Joints and bones
    {"COLCHICINE", kRH, kRhu, 2, {{kCp, "1 MG", 'A', "1 cp/j au repas"}}},
    {"ALLOPURINOL", kRH, kRhu, 2, {{kCp, "100 MG|300 MG", 'A', "1 cp/j après le repas"}}},
    {"FÉBUXOSTAT", kRH, kRhu, 1, {{kCp, "80 MG", 'A', "1 cp/j"}}},
    {"THIOCOLCHICOSIDE", kRH, kRhu, 4,
     {{kCp, "4 MG", 'A', "1 cp x 2/j pendant 5 jours"},
      {kInj, "4 MG", 'A', "1 inj IM x 2/j pendant 3 jours"}}},
    {"MÉTHOCARBAMOL", kRH, kRhu, 1, {{kCp, "500 MG", 'A', "2 cp x 3/j"}}},
    {"GLUCOSAMINE", kRH, kRhu, 1, {{kSachet, "1500 MG", 'A', "1 sachet/j"}}},
    {"CHONDROÏTINE", kRH, kRhu, 1, {{kGel, "400 MG", 'A', "1 gél x 3/j"}}},
    {"DIACERÉINE", kRH, kRhu, 1, {{kGel, "50 MG", 'A', "1 gél x 2/j au repas"}}},
    {"ACIDE ALENDRONIQUE", kRH, kRhu, 1, {{kCp, "70 MG", 'A', "1 cp par semaine à jeun"}}},
    {"HYDROXYCHLOROQUINE", kRH, 0, 1, {{kCp, "200 MG", 'A', "1 cp x 2/j"}}},

    // Vaccines and others
    {"VACCIN ANTIGRIPPAL", kVA, kGen, 2, {{kInj, "", 'B', "1 inj IM, une fois par an"}}},
    {"VACCIN ANTITÉTANIQUE", kVA, kGen, 1, {{kInj, "", 'B', "1 inj IM, rappel à 1 mois"}}},
    {"SÉRUM ANTITÉTANIQUE", kVA, kGen, 1, {{kInj, "1500 UI", 'B', "1 inj IM"}}},
    {"VACCIN HÉPATITE B", kVA, kGen, 1, {{kInj, "", 'B', "1 inj IM à M0, M1 et M6"}}},
    {"VACCIN ANTIPNEUMOCOCCIQUE", kVA, 0, 1, {{kInj, "", 'A', "1 inj IM"}}},
    {"NICOTINE", kDV, 0, 1, {{kPatch, "7 MG/24 H|14 MG/24 H|21 MG/24 H", 'A', "1 patch/j"}}},
};
// clang-format on

const char* const kLaboratories[] = {
    "SAIDAL",       "BIOPHARM",      "EL KENDI", "HIKMA", "LPA",      "MERINAL",      "FRATER RAZES",
    "BIOGALENIC",   "PHARMALLIANCE", "SANDOZ",   "TEVA",  "BIOGARAN", "MYLAN",        "ARROW",
    "ABDI IBRAHIM", "NOVAPHARM",     "SOPHAL",   "INPHA", "PROPHAL",  "PIERRE FABRE",
};

// Generic drug remarks; DrugComment reads its indexes 0 to 6 from here.
const char* const kDrugComments[] = {
    "Au cours des repas", "À distance des repas", "Liste I",   "Liste II",
    "Remboursable",       "Non remboursable",     "Générique",
};

// Characters, not bytes: the screens count what the user sees.
std::size_t Utf8Length(const std::string& text) {
    // Counts every byte that does not start with the bits 10, so each UTF-8 character counts once;
    // "É" takes two bytes and counts as one.
    std::size_t length = 0;
    for (const unsigned char c : text) length += (c & 0xC0) != 0x80;
    return length;
}

// Stops the program at the first faulty entry found while a vocabulary is built, since no row can
// be made from faulty tables.
[[noreturn]] void VocabularyFault(const std::string& what) {
    std::fprintf(stderr, "orvane-demo : vocabulaire incorrect : %s\n", what.c_str());
    std::abort();
}

// Returns the text unchanged, or aborts when its character count exceeds width.
std::string CheckedText(std::string text, std::size_t width) {
    if (Utf8Length(text) > width) VocabularyFault(text + " dépasse " + std::to_string(width) + " caractères");
    return text;
}

// The products expanded from kMolecules, built once by Vocabulary.
struct CatalogueVocabulary {
    // Product indexes are positions in this vector, in molecule, form and strength order.
    std::vector<DrugProduct> products;
    // Parallel to products; an empty tail means the name is the molecule alone.
    std::vector<std::string> tails;  // strength and form of each product
    // How many distinct names the catalogue can offer: each plain product name, plus each
    // laboratory name that fits in 40 characters.
    std::size_t capacity = 0;
};

// The product's name, or the molecule, the laboratory and the tail joined by spaces. It returns an
// empty string when that name is over 40 characters, and callers read this as not available.
std::string NameWithLaboratory(const CatalogueVocabulary& v, int product, int laboratory) {
    const DrugProduct& p = v.products[static_cast<std::size_t>(product)];
    // A negative laboratory asks for the plain product name.
    if (laboratory < 0) return p.name;
    // The laboratory goes between the molecule and its strength, so a 12-character molecule, a
    // 5-letter laboratory and the tail "1 G" give 22 characters.
    std::string name = std::string(kMolecules[p.molecule].name) + " " + kLaboratories[laboratory];
    const std::string& tail = v.tails[static_cast<std::size_t>(product)];
    if (!tail.empty()) name += " " + tail;
    // An empty result keeps overlong names out of the catalogue instead of cutting them.
    return Utf8Length(name) <= 40 ? name : std::string();
}

// Builds the product list on first use and returns the same object every time after.
const CatalogueVocabulary& Vocabulary() {
    // A function-local static, so the build runs once even with several threads.
    static const CatalogueVocabulary vocabulary = [] {
        CatalogueVocabulary v;
        for (int m = 0; m < static_cast<int>(std::size(kMolecules)); ++m) {
            const Molecule& molecule = kMolecules[m];
            for (const DrugForm& form : molecule.forms) {
                // Stops at the first unused slot, which has a null strengths pointer.
                if (!form.strengths) break;
                const std::string strengths = form.strengths;
                std::size_t start = 0;
                while (true) {
                    // On the last piece find returns npos, and substr with npos − start as the
                    // length takes the rest of the string.
                    const std::size_t bar = strengths.find('|', start);
                    const std::string strength = strengths.substr(start, bar - start);
                    std::string tail = strength;
                    const std::string suffix = kPresentationSuffixes[form.presentation];
                    // The suffix follows the strength with one space, or stands alone when the
                    // strength is empty; tablets have no suffix.
                    if (!suffix.empty()) tail += (tail.empty() ? "" : " ") + suffix;
                    DrugProduct product;
                    // For example the suspension "125 MG/5 ML" of AMOXICILLINE becomes
                    // "AMOXICILLINE 125 MG/5 ML SUSP BUV", 33 characters, which passes the
                    // 40-character check.
                    product.name = CheckedText(
                        tail.empty() ? std::string(molecule.name) : std::string(molecule.name) + " " + tail,
                        40);
                    // The posology is checked only for its width; the product keeps the pointer
                    // into the table.
                    CheckedText(form.posology, 40);
                    product.posology = form.posology;
                    product.molecule = m;
                    // A form's own category wins over its molecule's.
                    product.category = form.category >= 0 ? form.category : molecule.category;
                    product.presentation = form.presentation;
                    // Resolves kSame here, so products always carry an explicit mask.
                    product.groups = form.groups == kSame ? molecule.groups : form.groups;
                    // Every product of a molecule shares its weight, so a molecule with many
                    // strengths is drawn more often in total.
                    product.weight = molecule.weight;
                    product.who = form.who;
                    // A quadratic scan done only once; two forms yielding the same name abort the
                    // build.
                    for (const DrugProduct& other : v.products)
                        if (other.name == product.name) VocabularyFault(product.name + " en double");
                    v.products.push_back(std::move(product));
                    // Kept in step with products, index for index.
                    v.tails.push_back(tail);
                    // The piece after the last bar ends the loop.
                    if (bar == std::string::npos) break;
                    start = bar + 1;
                }
            }
        }
        // Starts with one plain name per product.
        v.capacity = v.products.size();
        // Adds each laboratory variant that NameWithLaboratory accepts.
        for (std::size_t p = 0; p < v.products.size(); ++p)
            for (std::size_t lab = 0; lab < std::size(kLaboratories); ++lab)
                v.capacity += !NameWithLaboratory(v, static_cast<int>(p), static_cast<int>(lab)).empty();
        return v;
    }();
    return vocabulary;
}

}  // namespace

// Categories in Category enum order.
std::span<const DrugCategory> DrugCategories() { return kCategories; }
// Presentation labels in Presentation enum order.
std::span<const char* const> DrugPresentations() { return kPresentations; }
// Building the vocabulary on the first call may abort on a faulty table.
std::span<const DrugProduct> DrugProducts() { return Vocabulary().products; }
std::span<const char* const> Laboratories() { return kLaboratories; }
// The number of distinct names that DrugName can return for all products and laboratories.
std::size_t DrugNameCapacity() { return Vocabulary().capacity; }

// A laboratory of −1 gives the plain name, and a laboratory whose name would be over 40 characters
// gives an empty string.
std::string DrugName(int product, int laboratory) {
    return NameWithLaboratory(Vocabulary(), product, laboratory);
}

// Returns a remark for a product, or "*" for none; a quarter of the drugs get a remark.
const char* DrugComment(DemoRandom& random, int product) {
    const DrugProduct& p = DrugProducts()[static_cast<std::size_t>(product)];
    // Both draws are always made, so that every drug uses the same amount of the stream.
    const bool commented = random.Percent(25);
    // Nine outcomes: the seven generic remarks, and two that ask for a remark about the form or
    // the class.
    const std::size_t pick = random.Below(std::size(kDrugComments) + 2);
    // "*" for three drugs in four, with both draws already made.
    if (!commented) return "*";
    // Of the commented drugs, seven in nine get a generic remark.
    if (pick < std::size(kDrugComments)) return kDrugComments[pick];
    // A remark that belongs to the form or the class of the drug.
    switch (p.presentation) {
        // Syrups and suspensions get the shaking remark, which comes before any class remark.
        case kSirop:
        case kSusp:
            return "Bien agiter avant emploi";
        // Eye drops get the remark about the bottle once opened.
        case kCollyre:
            return "Jeter le flacon 15 jours après ouverture";
        // Prefilled pens get the storage remark.
        case kStylo:
            return "Conserver au réfrigérateur";
        default:
            break;
    }
    // The category may be the form's own rather than the molecule's, as Vocabulary resolved it.
    switch (p.category) {
        case kPS:
        case kAH:
            return "Peut provoquer une somnolence";
        case kAC:
            return "Ne pas associer aux AINS";
        case kHT:
        case kAI:
            return "Contre-indiqué pendant la grossesse";
        case kAB:
            return "Respecter la durée du traitement";
        case kDB:
            return "Surveillance de la glycémie";
        default:
            // A category without a remark of its own gives "*" even for a drug drawn to have one.
            return "*";
    }
}

// Rebuilds the lookup structures from drugs_; it must run after drugs_ changes and before any
// pick.
void DrugCatalogue::Index() {
    const auto products = DrugProducts();
    // Resets every pool, so a second call does not add entries twice.
    for (Pool& pool : pools_) pool = Pool();
    // One list per molecule, holding catalogue indexes rather than product indexes.
    byMolecule_.assign(std::size(kMolecules), {});
    for (int i = 0; i < static_cast<int>(drugs_.size()); ++i) {
        const DrugProduct& product = products[static_cast<std::size_t>(drugs_[i].product)];
        // The position i in drugs_ is what the picks return, and catalogue[] reads it back.
        byMolecule_[static_cast<std::size_t>(product.molecule)].push_back(i);
        for (int g = 0; g < kGroupCount; ++g) {
            // Uses the product's resolved group mask; a product with mask 0 joins no pool.
            if (!(product.groups & (1u << g))) continue;
            for (int child = 0; child < 2; ++child) {
                // Pool 0 of a group is for adults and pool 1 for children; 'B' enters both, 'A'
                // only the adult pool and 'C' only the child pool.
                if (product.who != 'B' && (product.who == 'C') != (child == 1)) continue;
                // Pools are laid out two per group, so group g's child pool sits at index g × 2 +
                // 1.
                Pool& pool = pools_[static_cast<std::size_t>(g * 2 + child)];
                pool.drugs.push_back(i);
                // Running totals of the weights: weights 3, 1 and 2 give 3, 4 and 6.
                pool.cumulative.push_back((pool.cumulative.empty() ? 0 : pool.cumulative.back()) +
                                          static_cast<std::uint64_t>(product.weight));
            }
        }
    }
}

// Weighted draw from a group's pool for a child or an adult, giving a catalogue index, or −1 when
// the pool is empty.
int DrugCatalogue::PickForGroup(DemoRandom& random, Group group, bool child) const {
    // The same g × 2 + child layout that Index builds.
    const Pool& pool = pools_[static_cast<std::size_t>(static_cast<int>(group) * 2 + (child ? 1 : 0))];
    // An empty pool returns before any draw, so the stream is left as it was.
    if (pool.drugs.empty()) return -1;
    // A value in [0, total weight).
    const std::uint64_t draw = random.Below(pool.cumulative.back());
    // The first total above the draw: with totals 3, 4 and 6, draws 0 to 2 choose the first drug,
    // 3 the second, and 4 or 5 the third.
    const auto it = std::upper_bound(pool.cumulative.begin(), pool.cumulative.end(), draw);
    // Converts the iterator offset into the matching pool entry.
    return pool.drugs[static_cast<std::size_t>(it - pool.cumulative.begin())];
}

// A catalogue drug of the given molecule suited to the patient's age, taken from those listed for
// the group when possible; −1 when the catalogue has none.
int DrugCatalogue::PickMolecule(DemoRandom& random, int molecule, Group group, bool child) const {
    const auto products = DrugProducts();
    // Catalogue indexes of this molecule, filled by Index.
    const std::vector<int>& drugs = byMolecule_[static_cast<std::size_t>(molecule)];
    // Checks age suitability, and the group as well when forGroup is set.
    auto suits = [&](int i, bool forGroup) {
        const DrugProduct& product =
            products[static_cast<std::size_t>(drugs_[static_cast<std::size_t>(i)].product)];
        // 'B' suits anyone, 'C' only children, and 'A' only adults.
        return (product.who == 'B' || (product.who == 'C') == child) &&
               (!forGroup || (product.groups & Bit(group)));
    };
    // The forms used for the group first (a mouthwash rather than the skin antiseptic for a sore throat).
    for (const bool forGroup : {true, false}) {
        // Counts the candidates first, so the choice below is uniform among them.
        const auto count =
            std::count_if(drugs.begin(), drugs.end(), [&](int i) { return suits(i, forGroup); });
        // With no candidate for the group, the second pass takes the molecule's forms for any
        // group.
        if (count == 0) continue;
        // Below counts down to the chosen candidate: with count 3 and nth 1, the first suitable
        // drug is skipped and the second returned.
        auto nth = static_cast<std::ptrdiff_t>(random.Below(static_cast<std::uint64_t>(count)));
        for (const int i : drugs)
            if (suits(i, forGroup) && nth-- == 0) return i;
    }
    // The molecule is missing from the catalogue, or none of its forms suits this age.
    return -1;
}

// Fills a prescription from the catalogue, one drug per molecule. It uses the fixed lists when the
// catalogue is empty or gives nothing, and returns the number of lines.
int Prescription(DemoRandom& random, const VisitContext& visit, const DrugCatalogue& catalogue,
                 std::array<PrescriptionLine, 10>& lines) {
    // The fixed-list version draws its own line count, so the stream is used differently from here
    // on.
    if (catalogue.Empty()) return Prescription(random, visit, lines);
    const DiagnosisInfo& diagnosis = kDiagnoses[visit.diagnosis];
    // Children are under 12, the same boundary as in the Drug tables.
    const bool child = visit.age < 12;
    // Up to six drugs, drawn like the text line counts.
    const int wanted = std::min(LineCount(random), 6);
    int count = 0;
    // Molecules already prescribed, so two strengths or forms of one molecule never both appear.
    int molecules[10] = {};
    for (int attempt = 0; attempt < 40 && count < wanted; ++attempt) {
        // The first drug always comes from the diagnosis group, and later ones 65 times in 100.
        const bool fromOwn = count == 0 || random.Percent(65);
        int drug = catalogue.PickForGroup(random, fromOwn ? diagnosis.group : Group::General, child);
        // An empty group pool falls back to the general pool, which costs one more draw.
        if (drug < 0 && fromOwn) drug = catalogue.PickForGroup(random, Group::General, child);
        // No general drug for this age either, so further attempts would find nothing.
        if (drug < 0) break;
        const CatalogueDrug& chosen = catalogue[static_cast<std::size_t>(drug)];
        const int molecule = DrugProducts()[static_cast<std::size_t>(chosen.product)].molecule;
        // A repeated molecule costs an attempt but no line.
        if (std::find(molecules, molecules + count, molecule) != molecules + count) continue;
        molecules[count] = molecule;
        // The line points into the catalogue's strings, so the catalogue must outlive lines.
        lines[count] = {
            chosen.denom.c_str(),
            std::to_string(diagnosis.chronic ? random.Pick({1, 2, 3, 3}) : random.Pick({1, 1, 1, 2})),
            chosen.posology.c_str()};
        ++count;
    }
    // Nothing in the catalogue for this patient: the doctor types the drugs.
    if (count == 0) return Prescription(random, visit, lines);
    // At least 1, since the fallback above returns whenever nothing was found.
    return count;
}

// ---------------------------------------------------------------------------------------
// Prescription templates

namespace {

// A prescription template for one condition, expanded by Templates into one or two kinds.
struct Condition {
    // Kind names are this name plus " adulte" or " enfant" for 'B' templates, and must fit in 32
    // characters.
    const char* name;
    // Chooses the pool for drugs that a line's molecules cannot supply, and the forms PickMolecule
    // prefers.
    Group group;
    // Chooses whether the kind picks child or adult forms.
    char who;  // 'A' a template for adults, 'C' for children, 'B' one of each
    // Chronic templates draw larger quantities and the chronic observations.
    bool chronic;
    // Shared by both kinds of a 'B' template.
    int weight;
    // The lines in their order, separated by commas; each names one molecule or alternatives
    // separated by bars, the first the most usual.
    const char* lines;
    // Observations of its own, separated by bars; none: those of acute or chronic conditions.
    const char* observations = nullptr;
};

// The position of each entry fixes the kind indexes, and every molecule name in it must match
// kMolecules exactly, or Templates aborts. Adjacent string literals join, so a name split across
// two literals, such as the potassium salt, still reads as one.
const Condition kConditions[] = {
    {"Angine", Group::Respiratory, 'B', false, 6,
     "AMOXICILLINE|AZITHROMYCINE|CÉFIXIME|PÉNICILLINE V, PARACÉTAMOL, IBUPROFÈNE, HEXÉTIDINE|CHLORHEXIDINE"},
    {"Grippe", Group::Respiratory, 'B', false, 5,
     "PARACÉTAMOL, OSELTAMIVIR, CHLORURE DE SODIUM, VITAMINE C, OXOMÉMAZINE|DEXTROMÉTHORPHANE, "
     "ACÉTYLCYSTÉINE|CARBOCISTÉINE"},
    {"Rhinopharyngite", Group::Respiratory, 'B', false, 5,
     "PARACÉTAMOL, CHLORURE DE SODIUM, OXYMÉTAZOLINE, AMBROXOL|CARBOCISTÉINE"},
    {"Bronchite aiguë", Group::Respiratory, 'B', false, 4,
     "AMOXICILLINE|CLARITHROMYCINE, ACÉTYLCYSTÉINE|CARBOCISTÉINE|AMBROXOL, PARACÉTAMOL, SALBUTAMOL"},
    {"Otite moyenne aiguë", Group::Respiratory, 'C', false, 4,
     "AMOX./AC. CLAVULANIQUE|AMOXICILLINE|CEFPODOXIME, PARACÉTAMOL, IBUPROFÈNE, CHLORURE DE SODIUM"},
    {"Otite externe", Group::Respiratory, 'A', false, 2,
     "OFLOXACINE|RIFAMYCINE|NÉOMYCINE/POLYMYXINE B, PARACÉTAMOL"},
    {"Sinusite", Group::Respiratory, 'A', false, 3,
     "AMOX./AC. CLAVULANIQUE|CÉFUROXIME|PRISTINAMYCINE, PARACÉTAMOL, PREDNISOLONE, CHLORURE DE SODIUM, "
     "PSEUDOÉPHÉDRINE/IBUPROFÈNE"},
    {"Laryngite", Group::Respiratory, 'C', false, 2,
     "BÉTAMÉTHASONE|PREDNISOLONE, PARACÉTAMOL, CHLORURE DE SODIUM"},
    {"Toux sèche", Group::Respiratory, 'B', false, 2,
     "OXOMÉMAZINE|DEXTROMÉTHORPHANE|PHOLCODINE, PARACÉTAMOL"},
    {"Toux grasse", Group::Respiratory, 'B', false, 2,
     "CARBOCISTÉINE|ACÉTYLCYSTÉINE|AMBROXOL|BROMHEXINE, PARACÉTAMOL"},
    {"Pneumopathie", Group::Respiratory, 'A', false, 2,
     "AMOXICILLINE|AMOX./AC. CLAVULANIQUE|LÉVOFLOXACINE, CLARITHROMYCINE|AZITHROMYCINE, PARACÉTAMOL, "
     "ACÉTYLCYSTÉINE"},
    {"Crise d'asthme", Group::Allergy, 'B', false, 3,
     "SALBUTAMOL, PREDNISOLONE|BÉTAMÉTHASONE, BÉCLOMÉTASONE|BUDÉSONIDE|FLUTICASONE"},
    {"Asthme persistant", Group::Allergy, 'B', true, 3,
     "SALMÉTÉROL/FLUTICASONE|FORMOTÉROL/BUDÉSONIDE|BÉCLOMÉTASONE, MONTÉLUKAST, SALBUTAMOL"},
    {"BPCO", Group::Allergy, 'A', true, 2,
     "TIOTROPIUM, SALMÉTÉROL/FLUTICASONE|FORMOTÉROL/BUDÉSONIDE, SALBUTAMOL, ACÉTYLCYSTÉINE"},
    {"Rhinite allergique", Group::Allergy, 'B', false, 4,
     "DESLORATADINE|CÉTIRIZINE|LORATADINE|LÉVOCÉTIRIZINE|EBASTINE, MOMÉTASONE|FLUTICASONE|BUDÉSONIDE, "
     "CHLORURE DE SODIUM, CROMOGLICATE DE SODIUM"},
    {"Urticaire", Group::Allergy, 'B', false, 2,
     "DESLORATADINE|CÉTIRIZINE|DEXCHLORPHÉNIRAMINE|HYDROXYZINE, BÉTAMÉTHASONE|PREDNISOLONE"},
    {"Conjonctivite bactérienne", Group::Eye, 'B', false, 3,
     "TOBRAMYCINE|RIFAMYCINE|GENTAMICINE|CIPROFLOXACINE, CHLORURE DE SODIUM"},
    {"Conjonctivite allergique", Group::Eye, 'B', false, 2,
     "CROMOGLICATE DE SODIUM|OLOPATADINE, DESLORATADINE|CÉTIRIZINE, HYALURONATE DE SODIUM"},
    {"Gastro-entérite", Group::Digestive, 'B', false, 5,
     "SOLUTÉ DE RÉHYDRATATION ORALE, DIOSMECTITE|RACÉCADOTRIL, DOMPÉRIDONE|MÉTOPIMAZINE, PARACÉTAMOL, ZINC, "
     "SACCHAROMYCES BOULARDII"},
    {"Diarrhée aiguë", Group::Digestive, 'A', false, 2,
     "LOPÉRAMIDE|RACÉCADOTRIL, DIOSMECTITE, NIFUROXAZIDE, SOLUTÉ DE RÉHYDRATATION ORALE"},
    {"Vomissements", Group::Digestive, 'B', false, 2,
     "DOMPÉRIDONE|MÉTOCLOPRAMIDE|MÉTOPIMAZINE|ONDANSÉTRON, SOLUTÉ DE RÉHYDRATATION ORALE"},
    {"Gastrite", Group::Digestive, 'A', false, 4,
     "OMÉPRAZOLE|ÉSOMÉPRAZOLE|PANTOPRAZOLE|LANSOPRAZOLE, "
     "HYDROXYDE D'ALUMINIUM/MAGNÉSIUM|ALGINATE/BICARBONATE DE SODIUM, PHLOROGLUCINOL"},
    {"Ulcère gastro-duodénal", Group::Digestive, 'A', false, 2,
     "OMÉPRAZOLE|ÉSOMÉPRAZOLE|PANTOPRAZOLE, SUCRALFATE"},
    {"Éradication Helicobacter pylori", Group::Digestive, 'A', false, 2,
     "AMOXICILLINE, CLARITHROMYCINE, OMÉPRAZOLE|ÉSOMÉPRAZOLE, MÉTRONIDAZOLE"},
    {"Reflux gastro-œsophagien", Group::Digestive, 'A', true, 3,
     "ÉSOMÉPRAZOLE|OMÉPRAZOLE|PANTOPRAZOLE|RABÉPRAZOLE, "
     "ALGINATE/BICARBONATE DE SODIUM|HYDROXYDE D'ALUMINIUM/MAGNÉSIUM, DOMPÉRIDONE"},
    {"Colopathie fonctionnelle", Group::Digestive, 'A', true, 3,
     "TRIMÉBUTINE|PINAVÉRIUM|MÉBÉVÉRINE|ALVÉRINE/SIMÉTICONE, PHLOROGLUCINOL, MACROGOL|LACTULOSE"},
    {"Constipation", Group::Digestive, 'B', false, 2, "MACROGOL|LACTULOSE, BISACODYL"},
    {"Colique abdominale", Group::Digestive, 'A', false, 2,
     "PHLOROGLUCINOL|BUTYLSCOPOLAMINE|TIÉMONIUM, PARACÉTAMOL"},
    {"Parasitose intestinale", Group::Digestive, 'B', false, 2,
     "ALBENDAZOLE|MÉBENDAZOLE, SECNIDAZOLE|MÉTRONIDAZOLE"},
    {"Mycose buccale", Group::Digestive, 'B', false, 1, "MICONAZOLE|NYSTATINE, CHLORHEXIDINE"},
    {"Crise hémorroïdaire", Group::Digestive, 'A', false, 1, "DIOSMINE, PARACÉTAMOL, MACROGOL|LACTULOSE"},
    {"Infection urinaire basse", Group::Urinary, 'A', false, 4,
     "FOSFOMYCINE|NITROFURANTOÏNE|CIPROFLOXACINE|NORFLOXACINE, PHLOROGLUCINOL, PARACÉTAMOL"},
    {"Pyélonéphrite", Group::Urinary, 'A', false, 2,
     "CEFTRIAXONE|CÉFIXIME|CIPROFLOXACINE|OFLOXACINE, PARACÉTAMOL, PHLOROGLUCINOL"},
    {"Mycose vaginale", Group::Urinary, 'A', false, 2, "ÉCONAZOLE, FLUCONAZOLE"},
    {"Vaginose", Group::Urinary, 'A', false, 1, "MÉTRONIDAZOLE|SECNIDAZOLE"},
    {"Adénome de la prostate", Group::Urinary, 'A', true, 2, "TAMSULOSINE|ALFUZOSINE, FINASTÉRIDE"},
    {"Lombalgie aiguë", Group::Rheumatology, 'A', false, 5,
     "DICLOFÉNAC|KÉTOPROFÈNE|IBUPROFÈNE|NAPROXÈNE|ACÉCLOFÉNAC, THIOCOLCHICOSIDE|MÉTHOCARBAMOL, "
     "PARACÉTAMOL|PARACÉTAMOL/CODÉINE|TRAMADOL, OMÉPRAZOLE|ÉSOMÉPRAZOLE, VITAMINE B1/B6/B12"},
    {"Lombosciatique", Group::Rheumatology, 'A', false, 3,
     "DICLOFÉNAC|KÉTOPROFÈNE|PIROXICAM, THIOCOLCHICOSIDE, PRÉGABALINE|GABAPENTINE, "
     "TRAMADOL|PARACÉTAMOL/CODÉINE, ÉSOMÉPRAZOLE|OMÉPRAZOLE, VITAMINE B1/B6/B12, "
     "PREDNISOLONE|MÉTHYLPREDNISOLONE, DIAZÉPAM"},
    {"Gonarthrose", Group::Rheumatology, 'A', true, 3,
     "PARACÉTAMOL, DICLOFÉNAC|KÉTOPROFÈNE|CÉLÉCOXIB|MÉLOXICAM, GLUCOSAMINE|CHONDROÏTINE|DIACERÉINE, "
     "OMÉPRAZOLE"},
    {"Crise de goutte", Group::Rheumatology, 'A', false, 2,
     "COLCHICINE, DICLOFÉNAC|NAPROXÈNE|KÉTOPROFÈNE, PARACÉTAMOL"},
    {"Hyperuricémie", Group::Rheumatology, 'A', true, 1, "ALLOPURINOL|FÉBUXOSTAT, COLCHICINE"},
    {"Torticolis", Group::Rheumatology, 'A', false, 2,
     "THIOCOLCHICOSIDE|MÉTHOCARBAMOL, DICLOFÉNAC|IBUPROFÈNE, PARACÉTAMOL"},
    {"Ostéoporose", Group::Rheumatology, 'A', true, 1,
     "ACIDE ALENDRONIQUE, CALCIUM/VITAMINE D3, CHOLÉCALCIFÉROL"},
    {"HTA", Group::Cardio, 'A', true, 6,
     "AMLODIPINE|NICARDIPINE|NIFÉDIPINE, "
     "ÉNALAPRIL|RAMIPRIL|PÉRINDOPRIL|CAPTOPRIL|LISINOPRIL|LOSARTAN|VALSARTAN|IRBÉSARTAN|CANDÉSARTAN, "
     "INDAPAMIDE|HYDROCHLOROTHIAZIDE, BISOPROLOL|ATÉNOLOL|NÉBIVOLOL"},
    {"HTA de la grossesse", Group::Pregnancy, 'A', false, 1, "MÉTHYLDOPA, NICARDIPINE",
     "Surveillance de la TA chaque semaine|Après avis obstétrical"},
    {"Insuffisance cardiaque", Group::Cardio, 'A', true, 2,
     "FUROSÉMIDE, RAMIPRIL|ÉNALAPRIL|PÉRINDOPRIL, BISOPROLOL|CARVÉDILOL, SPIRONOLACTONE, CHLORURE DE "
     "POTASSIUM, "
     "DIGOXINE"},
    {"Angor stable", Group::Cardio, 'A', true, 2,
     "ASPIRINE, BISOPROLOL|ATÉNOLOL, ATORVASTATINE|ROSUVASTATINE|SIMVASTATINE, TRIMÉTAZIDINE|MOLSIDOMINE, "
     "ISOSORBIDE DINITRATE|TRINITRINE, CLOPIDOGREL"},
    {"Fibrillation auriculaire", Group::Cardio, 'A', true, 1,
     "ACÉNOCOUMAROL|FLUINDIONE|RIVAROXABAN, BISOPROLOL|AMIODARONE|DIGOXINE"},
    {"Dyslipidémie", Group::Cardio, 'A', true, 3,
     "ATORVASTATINE|ROSUVASTATINE|SIMVASTATINE|PRAVASTATINE|FÉNOFIBRATE, ÉZÉTIMIBE, OMÉGA 3"},
    {"Insuffisance veineuse", Group::Cardio, 'A', true, 1, "DIOSMINE"},
    {"Diabète type 2", Group::Diabetes, 'A', true, 6,
     "METFORMINE, GLICLAZIDE|GLIMÉPIRIDE|GLIBENCLAMIDE|SITAGLIPTINE|VILDAGLIPTINE|DAPAGLIFLOZINE, "
     "ATORVASTATINE|ROSUVASTATINE, ASPIRINE"},
    {"Diabète type 2 compliqué", Group::Diabetes, 'A', true, 2,
     "METFORMINE, GLICLAZIDE|GLIMÉPIRIDE, SITAGLIPTINE|VILDAGLIPTINE, INSULINE GLARGINE, "
     "ATORVASTATINE|ROSUVASTATINE, ASPIRINE, RAMIPRIL|PÉRINDOPRIL|LOSARTAN, AMLODIPINE"},
    {"Diabète type 2 sous insuline", Group::Diabetes, 'A', true, 3,
     "METFORMINE, INSULINE GLARGINE|INSULINE DÉTÉMIR|INSULINE NPH, INSULINE ASPARTE|INSULINE RAPIDE"},
    {"Diabète type 1", Group::Diabetes, 'B', true, 2,
     "INSULINE GLARGINE|INSULINE DÉTÉMIR, INSULINE ASPARTE|INSULINE RAPIDE, GLUCAGON"},
    {"Hypothyroïdie", Group::Thyroid, 'B', true, 2, "LÉVOTHYROXINE"},
    {"Hyperthyroïdie", Group::Thyroid, 'A', true, 1, "CARBIMAZOLE|PROPYLTHIOURACILE, PROPRANOLOL"},
    {"Anémie ferriprive", Group::Anemia, 'B', false, 3,
     "FUMARATE FERREUX|SULFATE FERREUX|FER, ACIDE FOLIQUE, VITAMINE C"},
    {"Carence en vitamine B12", Group::Anemia, 'A', false, 1, "CYANOCOBALAMINE, ACIDE FOLIQUE"},
    {"Grossesse, premier trimestre", Group::Pregnancy, 'A', false, 2,
     "ACIDE FOLIQUE, MAGNÉSIUM/VITAMINE B6, PARACÉTAMOL",
     "Dès le désir de grossesse|Jusqu'à 12 SA|Grossesse de 8 SA"},
    {"Suivi de grossesse", Group::Pregnancy, 'A', false, 3,
     "SULFATE FERREUX/ACIDE FOLIQUE|FUMARATE FERREUX, CALCIUM/VITAMINE D3, MAGNÉSIUM/VITAMINE B6, "
     "CHOLÉCALCIFÉROL, PHLOROGLUCINOL",
     "À partir du deuxième trimestre|Troisième trimestre|Grossesse normale"},
    {"Dysménorrhée", Group::Pregnancy, 'A', false, 2, "ACIDE MÉFÉNAMIQUE|IBUPROFÈNE, PHLOROGLUCINOL",
     "Dès le début des règles|Pendant 3 jours"},
    {"Migraine", Group::Neuro, 'A', false, 3,
     "SUMATRIPTAN|ZOLMITRIPTAN, PARACÉTAMOL|IBUPROFÈNE|ASPIRINE, MÉTOCLOPRAMIDE|DOMPÉRIDONE, "
     "PROPRANOLOL|FLUNARIZINE|AMITRIPTYLINE"},
    {"Céphalées de tension", Group::Neuro, 'A', false, 1, "PARACÉTAMOL, AMITRIPTYLINE"},
    {"Vertiges", Group::Neuro, 'A', false, 2, "BÉTAHISTINE|ACÉTYLLEUCINE, MÉTOCLOPRAMIDE|DOMPÉRIDONE"},
    {"Syndrome anxio-dépressif", Group::Neuro, 'A', true, 3,
     "SERTRALINE|ESCITALOPRAM|FLUOXÉTINE|PAROXÉTINE|VENLAFAXINE, ALPRAZOLAM|BROMAZÉPAM|HYDROXYZINE"},
    {"Insomnie", Group::Neuro, 'A', false, 2, "ZOLPIDEM|HYDROXYZINE|LORAZÉPAM, MAGNÉSIUM/VITAMINE B6"},
    {"Anxiété", Group::Neuro, 'A', false, 2,
     "HYDROXYZINE|ALPRAZOLAM|BROMAZÉPAM|PRAZÉPAM, MAGNÉSIUM/VITAMINE B6"},
    {"Épilepsie", Group::Neuro, 'B', true, 1, "VALPROATE DE SODIUM|CARBAMAZÉPINE|LÉVÉTIRACÉTAM"},
    {"Névralgie", Group::Neuro, 'A', false, 1,
     "PRÉGABALINE|GABAPENTINE|AMITRIPTYLINE|CARBAMAZÉPINE, VITAMINE B1/B6/B12, PARACÉTAMOL"},
    {"Eczéma", Group::Skin, 'B', false, 3,
     "BÉTAMÉTHASONE|HYDROCORTISONE|CLOBÉTASOL, GLYCÉROL/VASELINE/PARAFFINE, "
     "DESLORATADINE|CÉTIRIZINE|HYDROXYZINE"},
    {"Mycose cutanée", Group::Skin, 'B', false, 2,
     "ÉCONAZOLE|KÉTOCONAZOLE|TERBINAFINE|CICLOPIROX|MICONAZOLE"},
    {"Impétigo", Group::Skin, 'B', false, 2,
     "ACIDE FUSIDIQUE|MUPIROCINE, CHLORHEXIDINE|POVIDONE IODÉE, AMOX./AC. CLAVULANIQUE|PRISTINAMYCINE"},
    {"Acné", Group::Skin, 'A', false, 2, "PEROXYDE DE BENZOYLE|ADAPALÈNE, DOXYCYCLINE, ÉRYTHROMYCINE"},
    {"Gale", Group::Skin, 'B', false, 1,
     "PERMÉTHRINE|BENZOATE DE BENZYLE, IVERMECTINE, DESLORATADINE|HYDROXYZINE"},
    {"Zona", Group::Skin, 'A', false, 1,
     "VALACICLOVIR|ACICLOVIR, PARACÉTAMOL|PARACÉTAMOL/CODÉINE, CHLORHEXIDINE, PRÉGABALINE"},
    {"Herpès labial", Group::Skin, 'B', false, 1, "ACICLOVIR"},
    {"Brûlure superficielle", Group::Skin, 'B', false, 1, "SULFADIAZINE ARGENTIQUE, PARACÉTAMOL"},
    {"Plaie", Group::Skin, 'B', false, 2,
     "POVIDONE IODÉE|CHLORHEXIDINE, ACIDE FUSIDIQUE, VACCIN ANTITÉTANIQUE|SÉRUM ANTITÉTANIQUE, PARACÉTAMOL"},
    {"Érythème fessier", Group::Skin, 'C', false, 1, "OXYDE DE ZINC, GLYCÉROL/VASELINE/PARAFFINE"},
    {"Fièvre", Group::General, 'C', false, 4, "PARACÉTAMOL, IBUPROFÈNE"},
    {"Asthénie", Group::General, 'A', false, 2, "VITAMINE C, MULTIVITAMINES, MAGNÉSIUM/VITAMINE B6"},
    {"Carence en vitamine D", Group::General, 'B', false, 2, "CHOLÉCALCIFÉROL, CALCIUM/VITAMINE D3"},
    {"Sevrage tabagique", Group::General, 'A', false, 1, "NICOTINE",
     "Plus de 20 cigarettes par jour|10 à 20 cigarettes par jour"},
    {"Vaccination antigrippale", Group::General, 'A', false, 1, "VACCIN ANTIGRIPPAL, PARACÉTAMOL",
     "Campagne d'octobre|Sujet âgé ou à risque"},
    {"Supplémentation du nourrisson", Group::General, 'C', false, 1, "CHOLÉCALCIFÉROL, MULTIVITAMINES",
     "Dès la naissance|Nourrisson de moins de 18 mois|Allaitement maternel"},
};

// Observations for acute conditions in adults.
const char* const kAcuteObservations[] = {
    "Traitement de première intention",
    "Forme simple",
    "Forme sévère",
    "Revoir dans 8 jours",
    "Revoir si pas d'amélioration à 72 h",
    "Arrêt de travail si besoin",
    "Contrôle à la fin du traitement",
};
// Observations for acute conditions in children.
const char* const kChildObservations[] = {
    "Enfant de plus de 6 ans", "Enfant de moins de 6 ans", "Poids de 10 à 20 kg",
    "Poids de 20 à 30 kg",     "Doses selon le poids",     "Revoir si fièvre au-delà de 48 h",
};
// Observations for chronic conditions at any age.
const char* const kChronicObservations[] = {
    "Traitement d'entretien",        "Renouvellement pour 3 mois", "Traitement initial",
    "Bilan de contrôle dans 3 mois", "Adapter selon le bilan",     "Renouvellement mensuel",
};

// The condition templates in the form TemplateLines uses, built once by Templates.
struct TemplateVocabulary {
    // The kinds offered to callers; their positions are the kind indexes.
    std::vector<TemplateKind> kinds;
    // Parallel to kinds: the index in kConditions each kind comes from.
    std::vector<int> condition;  // per kind
    // Parallel to kinds: whether the kind picks child forms.
    std::vector<bool> child;     // per kind
    // Per condition: its lines, each the molecules that may fill it.
    std::vector<std::vector<std::vector<int>>> lines;
    // A condition's own observation texts, already checked for width; empty when it has none.
    std::vector<std::vector<std::string>> observations;  // per condition
};

// Linear search by exact name; an unknown name aborts, so a typo in kConditions shows up at the
// first use of Templates.
int MoleculeIndex(const std::string& name) {
    for (int m = 0; m < static_cast<int>(std::size(kMolecules)); ++m)
        if (name == kMolecules[m].name) return m;
    VocabularyFault("molécule inconnue " + name);
}

// Strips spaces only: "  AMLODIPINE " gives "AMLODIPINE", and text made only of spaces gives an
// empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // last is found whenever first is, so the length is at least 1.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Splits at each separator and trims every part: "A|B, C" split on ',' gives "A|B" and "C". An
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(Trimmed(text.substr(start, end - start)));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Parses kConditions on first use, looking up every molecule, and returns the same object every
// time after.
const TemplateVocabulary& Templates() {
    static const TemplateVocabulary vocabulary = [] {
        TemplateVocabulary v;
        for (int c = 0; c < static_cast<int>(std::size(kConditions)); ++c) {
            const Condition& condition = kConditions[c];
            std::vector<std::vector<int>> lines;
            // Each comma-separated piece is one line of the template.
            for (const std::string& line : Split(condition.lines, ',')) {
                std::vector<int> molecules;
                // The alternatives in written order, the first the usual one.
                for (const std::string& name : Split(line, '|')) molecules.push_back(MoleculeIndex(name));
                lines.push_back(std::move(molecules));
            }
            // Eight lines at most, so a template stays within the prescription arrays of 10.
            if (lines.size() > 8) VocabularyFault(std::string(condition.name) + " : plus de 8 lignes");
            v.lines.push_back(std::move(lines));
            std::vector<std::string> observations;
            // Without its own texts, the condition leaves an empty list, and TemplateLines uses
            // the shared ones.
            if (condition.observations)
                for (const std::string& text : Split(condition.observations, '|'))
                    observations.push_back(CheckedText(text, 40));
            v.observations.push_back(std::move(observations));
            // Adult first, then child, so a 'B' condition's two kinds sit side by side.
            for (const bool child : {false, true}) {
                // 'A' keeps only the adult pass and 'C' only the child pass.
                if (condition.who != 'B' && (condition.who == 'C') != child) continue;
                std::string name = condition.name;
                // Only 'B' conditions add a suffix, as in "Angine adulte" and "Angine enfant".
                if (condition.who == 'B') name += child ? " enfant" : " adulte";
                // Both kinds of a 'B' condition carry its full weight.
                v.kinds.push_back({CheckedText(name, 32), condition.weight});
                // Kept in step with kinds, index for index.
                v.condition.push_back(c);
                v.child.push_back(child);
            }
        }
        return v;
    }();
    return vocabulary;
}

}  // namespace

// Kinds in the order Templates built them; a kind is an index into this list.
std::span<const TemplateKind> TemplateKinds() { return Templates().kinds; }

// Fills a prescription from a template and returns how many lines it wrote. The observation points
// to static text that outlives the call.
int TemplateLines(DemoRandom& random, int kind, const DrugCatalogue& catalogue, const char*& observation,
                  std::array<PrescriptionLine, 10>& lines) {
    const TemplateVocabulary& v = Templates();
    // The kind's condition supplies the group, the chronic flag and the lines.
    const Condition& condition = kConditions[v.condition[static_cast<std::size_t>(kind)]];
    const auto& wanted = v.lines[static_cast<std::size_t>(v.condition[static_cast<std::size_t>(kind)])];
    const bool child = v.child[static_cast<std::size_t>(kind)];
    // The condition's own observations, if any, which replace the shared ones.
    const auto& own = v.observations[static_cast<std::size_t>(v.condition[static_cast<std::size_t>(kind)])];
    // A condition's own texts win over the chronic and acute lists.
    if (!own.empty()) {
        observation = own[random.Below(own.size())].c_str();
    } else if (condition.chronic) {
        // Chronic conditions use the chronic list for children too.
        observation = random.Pick(kChronicObservations);
    } else {
        // Acute conditions use the child or the adult list.
        observation = child ? random.Pick(kChildObservations) : random.Pick(kAcuteObservations);
    }

    // The first line always, then as many of the others as drawn, in their order.
    const int total = static_cast<int>(wanted.size());
    // The number of lines after the first to keep: between 0 and 2 of the other lines are dropped.
    // For a four-line template Below(3) gives 0, 1 or 2, so 3, 2 or 1 of the other three lines
    // stay; a one-line template gives 0.
    int needed = total - static_cast<int>(random.Below(static_cast<std::uint64_t>(std::min(total, 3)))) - 1;
    int count = 0;
    int molecules[10] = {};
    // Writes one line for a catalogue drug, unless its molecule is already on the list.
    auto add = [&](int drug) {
        const CatalogueDrug& chosen = catalogue[static_cast<std::size_t>(drug)];
        const int molecule = DrugProducts()[static_cast<std::size_t>(chosen.product)].molecule;
        // A duplicate molecule is dropped, and no line takes its place.
        if (std::find(molecules, molecules + count, molecule) != molecules + count) return;
        molecules[count] = molecule;
        lines[count] = {
            chosen.denom.c_str(),
            std::to_string(condition.chronic ? random.Pick({1, 2, 3}) : random.Pick({1, 1, 1, 2})),
            chosen.posology.c_str()};
        ++count;
    };
    // Lines are visited in template order, so the kept ones keep their order.
    for (int i = 0; i < total; ++i) {
        if (i > 0) {
            // Selection sampling: keeps exactly `needed` of the remaining lines.
            if (static_cast<int>(random.Below(static_cast<std::uint64_t>(total - i))) >= needed) continue;
            // Keeping a line with probability needed over the lines left ends with exactly needed
            // kept: with needed 1 and three lines left, the first is kept one time in three, and
            // otherwise the choice moves on.
            --needed;
        }
        // The molecules that may fill this line.
        const std::vector<int>& alternatives = wanted[static_cast<std::size_t>(i)];
        // The first alternative is the usual one; one missing from the catalogue gives way to the next.
        const std::size_t first =
            alternatives.size() > 1 && random.Percent(50) ? random.Below(alternatives.size()) : 0;
        // Half the time a line with several alternatives starts at a random one; the loop then
        // walks on cyclically until the catalogue has one, so a line whose molecules are all
        // missing gives no line.
        for (std::size_t k = 0; k < alternatives.size(); ++k) {
            // PickMolecule prefers forms listed for the condition's group and suited to the
            // patient's age.
            const int drug = catalogue.PickMolecule(random, alternatives[(first + k) % alternatives.size()],
                                                    condition.group, child);
            // The first alternative the catalogue holds fills the line, and the rest are not
            // tried.
            if (drug >= 0) {
                add(drug);
                break;
            }
        }
    }
    // A catalogue without the usual drugs: whatever it has for the condition, else for anyone.
    for (int attempt = 0; count == 0 && attempt < 4; ++attempt) {
        // Four tries in order: the condition's group at this age, the same group at the other age,
        // then the general pool at this age and at the other age.
        int drug = catalogue.PickForGroup(random, attempt < 2 ? condition.group : Group::General,
                                          attempt % 2 == 0 ? child : !child);
        // On the last try, with the general pool empty, any catalogue drug is taken.
        if (drug < 0 && attempt == 3) drug = static_cast<int>(random.Below(catalogue.Size()));
        // Nothing is on the list yet, so add cannot drop this drug as a repeat.
        if (drug >= 0) add(drug);
    }
    // The number of lines written; slots from count on are left as they were.
    return count;
}

}  // namespace orvane::demo
