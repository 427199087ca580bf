#include "demo_vocabulary.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace orvane::demo {
namespace {

// A text with up to two numbers, each drawn in its range ("TA : %d/%d").
struct Phrase {
    const char* format;
    int low1 = 0;
    int high1 = 0;
    int low2 = 0;
    int high2 = 0;
};

std::string Expand(DemoRandom& random, const Phrase& phrase) {
    // Both numbers are always drawn, so that a row uses the same amount of the stream
    // whatever the phrase.
    const int a = random.Between(phrase.low1, phrase.high1);
    const int b = random.Between(phrase.low2, phrase.high2);
    char text[160];
    std::snprintf(text, sizeof text, phrase.format, a, b);
    return text;
}

template <std::size_t N>
std::string ExpandOne(DemoRandom& random, const Phrase (&phrases)[N]) {
    return Expand(random, random.Pick(phrases));
}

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

const char* const kNearTowns[] = {
    "Alger",      "Bab El Oued", "Bab Ezzouar", "Bir Mourad Raïs", "Hussein Dey",  "Kouba",
    "El Harrach", "Birkhadem",   "Chéraga",     "Dely Ibrahim",    "El Biar",      "Hydra",
    "Ben Aknoun", "Draria",      "Ouled Fayet", "Bordj El Kiffan", "Dar El Beïda", "Rouiba",
    "Réghaïa",    "Baraki",      "Saoula",      "Birtouta",
};
const char* const kFarTowns[] = {
    "Blida",  "Boufarik", "Boumerdès", "Tipaza",      "Koléa",  "Médéa", "Tizi Ouzou", "Bouira",
    "Béjaïa", "Sétif",    "Oran",      "Constantine", "Annaba", "Chlef", "Djelfa",
};
const char* const kFrenchTowns[] = {
    "Paris",       "Marseille", "Lyon",    "Lille",   "Toulouse",   "Saint-Denis", "Grenoble",
    "Montpellier", "Nice",      "Roubaix", "Créteil", "Argenteuil", "Nanterre",    "Vénissieux",
};

const char* const kStreets[] = {
    "Didouche Mourad",   "Larbi Ben M'hidi", "Hassiba Ben Bouali", "des Frères Bouadou", "Ahmed Zabana",
    "Colonel Amirouche", "Abane Ramdane",    "Krim Belkacem",      "Émir Abdelkader",    "du 1er Novembre",
    "Ali Boumendjel",    "Mohamed Khemisti", "des Martyrs",        "Hassen Badi",        "Souidani Boudjemaa",
};
const char* const kEstates[] = {"El Bina",     "Les Oliviers", "El Yasmine", "Ben Boulaid",
                                "Les Vergers", "El Feth",      "Les Pins",   "Ain Allah"};
const char* const kFrenchStreets[] = {
    "rue Victor Hugo", "rue Jean Jaurès",    "bd de la République", "rue Pasteur", "rue des Lilas",
    "avenue Gambetta", "avenue Jean Moulin", "rue de la Paix",      "bd Voltaire", "rue du Marché",
};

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
const char* const kChildAlerts[] = {
    "Allergie à la pénicilline", "Allergie à l'arachide", "Allergie au lait de vache",
    "Allergie aux œufs",         "Épileptique",           "Drépanocytose"};

// Medical texts by group. Observation lines are at most 50 characters.
struct GroupTexts {
    std::span<const Phrase> findings;
    std::span<const char* const> comments;
};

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
const char* const kGeneralComments[] = {"Bilan de santé", "Certificat d'aptitude délivré", "Contrôle",
                                        "Vaccination", "Conseils diététiques"};

const Phrase kCardioFindings[] = {
    {"BDC réguliers, pas de souffle"},     {"Pas d'œdème des membres inférieurs"},
    {"Dyspnée d'effort stade %d", 1, 3},   {"Douleur thoracique atypique"},
    {"Palpitations occasionnelles"},       {"Céphalées matinales"},
    {"Observance du traitement correcte"}, {"Cholestérol total : %d.%02d g/l", 1, 3, 0, 99},
};
const char* const kCardioComments[] = {
    "HTA équilibrée",           "HTA mal équilibrée", "Renouvellement du traitement",
    "Orienté vers cardiologue", "ECG demandé",        "Bilan lipidique demandé"};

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
const char* const kDiabetesComments[] = {"Diabète équilibré", "Diabète déséquilibré", "Adaptation insuline",
                                         "Renouvellement du traitement", "HbA1c demandée"};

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
const char* const kRespiratoryComments[] = {"Angine érythémateuse",     "Syndrome grippal", "Rhinopharyngite",
                                            "Arrêt de travail 3 jours", "Bronchite",        "Otite"};

const Phrase kAllergyFindings[] = {
    {"Sibilants bilatéraux"},       {"Dyspnée nocturne"},
    {"DEP : %d l/mn", 180, 520},    {"Crises %d fois par semaine", 1, 4},
    {"Éternuements en salves"},     {"Prurit nasal et oculaire"},
    {"Auscultation libre ce jour"},
};
const char* const kAllergyComments[] = {"Asthme contrôlé", "Crise d'asthme", "Rhinite saisonnière",
                                        "Renouvellement du traitement", "EFR demandées"};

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

const Phrase kUrinaryFindings[] = {
    {"Brûlures mictionnelles"},  {"Pollakiurie"}, {"BU : leucocytes +, nitrites +"}, {"Pas de fièvre"},
    {"Fosses lombaires libres"},
};
const char* const kUrinaryComments[] = {"Cystite", "ECBU demandé", "Infection urinaire basse"};

const Phrase kRheumatologyFindings[] = {
    {"Douleur lombaire mécanique"}, {"Lasègue négatif"},         {"Raideur matinale %d mn", 10, 45},
    {"Genou droit douloureux"},     {"Genou gauche douloureux"}, {"Pas de déficit moteur"},
    {"Contracture paravertébrale"},
};
const char* const kRheumatologyComments[] = {"Lombalgie aiguë", "Gonarthrose", "Radio demandée",
                                             "Arrêt de travail 5 jours", "Kinésithérapie"};

const Phrase kAnemiaFindings[] = {
    {"Asthénie"},        {"Pâleur cutanéo-muqueuse"}, {"Hb : %d.%d g/dl", 8, 11, 0, 9},
    {"Ferritine basse"}, {"Règles abondantes"},
};
const char* const kAnemiaComments[] = {"Anémie", "Supplémentation en fer", "FNS de contrôle"};

const Phrase kThyroidFindings[] = {
    {"Asthénie, frilosité"},
    {"Prise de poids de %d kg", 2, 8},
    {"Pas de goitre palpable"},
    {"TSH : %d.%02d µUI/ml", 0, 9, 0, 99},
};
const char* const kThyroidComments[] = {"Hypothyroïdie", "Dosage TSH demandé", "Adaptation Lévothyrox"};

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

const Phrase kSkinFindings[] = {
    {"Plaques érythémateuses prurigineuses"},
    {"Lésions des plis"},
    {"Peau sèche"},
    {"Vésicules"},
};
const char* const kSkinComments[] = {"Eczéma", "Dermatose", "Orienté vers dermatologue"};

const Phrase kEyeFindings[] = {
    {"Œil rouge"},
    {"Sécrétions purulentes"},
    {"Acuité visuelle conservée"},
    {"Larmoiement"},
};
const char* const kEyeComments[] = {"Conjonctivite", "Orienté vers ophtalmologue"};

const Phrase kPregnancyFindings[] = {
    {"Grossesse de %d SA", 6, 39}, {"BCF perçus"},          {"HU : %d cm", 12, 34},
    {"TA : 1%d/%d", 0, 3, 6, 8},   {"Pas de contractions"}, {"Échographie de contrôle demandée"},
};
const char* const kPregnancyComments[] = {"Grossesse évolutive", "Suivi de grossesse",
                                          "Échographie demandée"};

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

const char* const kFollowUps[] = {
    "Revoir dans 15 jours",      "Contrôle dans 1 mois",         "Contrôle dans 3 mois",
    "Revoir si persistance",     "Bilan demandé : FNS, VS, CRP", "Bilan demandé : glycémie, urée, créatinine",
    "Ordonnance délivrée",       "Traitement symptomatique",     "Repos conseillé",
    "Revoir avec les résultats",
};

// Analyses and radiology documents.
struct ExamKind {
    const char* name;  // the comment
    Phrase lines[6];
    int lineCount;
};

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

int ExamFor(DemoRandom& random, Group group) {
    // Name indexes in kExams.
    switch (group) {
        case Group::Cardio:
            return random.Pick({2, 3, 5, 5});
        case Group::Diabetes:
            return random.Pick({1, 1, 3, 2});
        case Group::Respiratory:
        case Group::Allergy:
            return random.Pick({0, 4, 4});
        case Group::Digestive:
            return random.Pick({0, 6});
        case Group::Urinary:
            return 8;
        case Group::Rheumatology:
            return random.Pick({10, 11});
        case Group::Anemia:
            return random.Pick({0, 12});
        case Group::Thyroid:
            return 7;
        case Group::Pregnancy:
            return random.Pick({9, 9, 0});
        default:
            break;
    }
    return static_cast<int>(random.Below(std::size(kExams) - 4));
}

// Drugs: flag 'A' adult, 'C' child, 'B' both.
struct Drug {
    const char* name;
    const char* posology;
    char who;
};

const Drug kGeneralDrugs[] = {
    {"Paracétamol 1 g cp", "1 cp x 3/j si douleur", 'A'},
    {"Paracétamol 250 mg sachet", "1 sachet x 3/j", 'C'},
    {"Vitamine C 500 mg cp", "1 cp/j le matin", 'B'},
    {"Vitamine D3 ampoule", "1 ampoule par mois", 'B'},
    {"Multivitamines cp", "1 cp/j", 'A'},
    {"Ibuprofène 400 mg cp", "1 cp x 3/j au repas 5 jours", 'A'},
};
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
const Drug kDiabetesDrugs[] = {
    {"Metformine 850 mg cp", "1 cp x 2/j aux repas", 'A'},
    {"Glibenclamide 5 mg cp", "1 cp le matin", 'A'},
    {"Gliclazide 30 mg LM cp", "1 cp le matin", 'A'},
    {"Insuline glargine 100 UI/ml", "20 UI le soir", 'B'},
    {"Insuline rapide 100 UI/ml", "selon glycémie avant repas", 'B'},
    {"Bandelettes glycémie", "3 contrôles par jour", 'B'},
};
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

bool DrugSuits(const Drug& drug, int age) { return drug.who == 'B' || (drug.who == 'C') == (age < 12); }

// Number of lines, from 1 to 6, most often 2 to 4.
int LineCount(DemoRandom& random) {
    static const int kCounts[] = {1, 2, 2, 3, 3, 3, 4, 4, 5, 6};
    return random.Pick(kCounts);
}

std::string VitalSigns(DemoRandom& random, const VisitContext& visit) {
    if (visit.age < 12) {
        const int weight = visit.age == 0 ? random.Between(3, 10) : 8 + visit.age * 3 + random.Between(-2, 4);
        return Expand(random, {"Poids : %d kg - T° : 37.%d °C", weight, weight, 0, 9});
    }
    const int systolic = random.Between(10, visit.age > 50 ? 17 : 14);
    const int diastolic = random.Between(6, systolic > 14 ? 10 : 9);
    char text[64];
    std::snprintf(text, sizeof text, "TA : %d/%d - Pouls : %d/mn", systolic, diastolic,
                  random.Between(58, 96));
    return text;
}

}  // namespace

std::span<const DiagnosisInfo> Diagnoses() { return kDiagnoses; }

bool DiagnosisSuits(int index, int age, int sex) {
    const DiagnosisInfo& d = kDiagnoses[index];
    return age >= d.minAge && age <= d.maxAge && (d.sex < 0 || d.sex == sex);
}

int PickDiagnosis(DemoRandom& random, int age, int sex) {
    static const int kTotal = [] {
        int total = 0;
        for (const DiagnosisInfo& d : kDiagnoses) total += d.weight;
        return total;
    }();
    for (int attempt = 0; attempt < 16; ++attempt) {
        int draw = static_cast<int>(random.Below(static_cast<std::uint64_t>(kTotal)));
        int index = 0;
        while (draw >= kDiagnoses[index].weight) draw -= kDiagnoses[index++].weight;
        if (index != 0 && DiagnosisSuits(index, age, sex)) return index;
    }
    return 0;
}

std::span<const char* const> FamilyNames(Origin origin) {
    if (origin == Origin::France) return kFrenchFamilyNames;
    return kMaghrebFamilyNames;
}

std::span<const char* const> FirstNames(Origin origin, int sex) {
    if (origin == Origin::France)
        return sex == 1 ? std::span<const char* const>(kFrenchFemaleNames) : kFrenchMaleNames;
    return sex == 1 ? std::span<const char* const>(kMaghrebFemaleNames) : kMaghrebMaleNames;
}

std::string Telephone(DemoRandom& random, bool livesInFrance) {
    char text[24];
    if (livesInFrance) {
        std::snprintf(text, sizeof text, "0%d%08d", random.Pick({1, 4, 6, 6, 7}),
                      random.Between(10000000, 99999999));
    } else if (random.Percent(80)) {
        // Mobile: the operator's prefix, then six digits.
        std::snprintf(text, sizeof text, "0%d%06d",
                      random.Pick({550, 551, 555, 560, 661, 662, 670, 696, 770, 772, 790}),
                      random.Between(0, 999999));
    } else {
        std::snprintf(text, sizeof text, "02%d%06d", random.Pick({1, 3, 4, 5}),
                      random.Between(100000, 999999));
    }
    return text;
}

std::string Address(DemoRandom& random, bool livesInFrance) {
    char text[64];
    if (livesInFrance) {
        std::snprintf(text, sizeof text, "%d %s", random.Between(1, 180), random.Pick(kFrenchStreets));
        return text;
    }
    switch (random.Below(4)) {
        case 0:
            std::snprintf(text, sizeof text, "Cité %d Logts Bt %c N° %d",
                          random.Pick({200, 500, 720, 1200, 2004}), static_cast<char>('A' + random.Below(8)),
                          random.Between(1, 60));
            break;
        case 1:
            std::snprintf(text, sizeof text, "Lot. %s N° %d", random.Pick(kEstates), random.Between(1, 250));
            break;
        case 2:
            std::snprintf(text, sizeof text, "Cité AADL Bt %d N° %d", random.Between(1, 90),
                          random.Between(1, 40));
            break;
        default:
            std::snprintf(text, sizeof text, "%d, rue %s", random.Between(1, 120), random.Pick(kStreets));
            break;
    }
    return text;
}

const char* Town(DemoRandom& random, bool livesInFrance) {
    if (livesInFrance) return random.Pick(kFrenchTowns);
    return random.Percent(85) ? random.Pick(kNearTowns) : random.Pick(kFarTowns);
}

const char* Alert(DemoRandom& random, Group group, int age, int sex) {
    if (group == Group::Diabetes && random.Percent(60)) return "Diabétique insulinotraité";
    if (group == Group::Cardio && random.Percent(50)) return "Sous anticoagulant";
    if (group == Group::Allergy && random.Percent(60)) return "Asthmatique";
    if (group == Group::Pregnancy && sex == 1) return "Grossesse en cours";
    // Children: allergies only.
    return age < 15 ? random.Pick(kChildAlerts) : random.Pick(kAlertsGeneral);
}

void PatientObservations(DemoRandom& random, const VisitContext& patient, Lines& lines) {
    const int firstYear = patient.year - patient.age;
    const int count = random.Between(1, 4);
    const DiagnosisInfo& diagnosis = kDiagnoses[patient.diagnosis];
    char text[96];
    if (diagnosis.chronic && patient.age > 20) {
        std::snprintf(text, sizeof text, "%s depuis %d", diagnosis.name,
                      random.Between(firstYear + 20, patient.year));
        lines.Add(text);
    }
    unsigned used = 0;
    while (lines.count < count) {
        const unsigned kind = static_cast<unsigned>(random.Below(7));
        if (used & (1u << kind)) continue;
        used |= 1u << kind;
        switch (kind) {
            case 0:
                if (patient.age < 6) continue;
                std::snprintf(text, sizeof text, "ATCD : appendicectomie en %d",
                              random.Between(firstYear + 5, patient.year));
                break;
            case 1:
                std::snprintf(text, sizeof text, "ATCD familiaux : %s",
                              random.Pick({"diabète (père)", "HTA (mère)", "asthme (frère)", "néant"}));
                break;
            case 2:
                if (patient.age < 18) continue;
                std::snprintf(text, sizeof text, "Tabac : %d PA", random.Between(2, 40));
                break;
            case 3:
                std::snprintf(text, sizeof text, "Allergie : %s",
                              random.Pick({"pénicilline", "pollens", "acariens", "aucune connue"}));
                break;
            case 4:
                if (patient.sex != 1 || patient.age < 20) continue;
                std::snprintf(text, sizeof text, "G%dP%d", random.Between(1, 6), random.Between(0, 5));
                break;
            case 5:
                std::snprintf(text, sizeof text, "Groupe sanguin : %s",
                              random.Pick({"O+", "A+", "B+", "AB+", "O-", "A-"}));
                break;
            default:
                std::snprintf(text, sizeof text, "Vaccinations à jour");
                break;
        }
        lines.Add(text);
    }
}

void ConsultationText(DemoRandom& random, const VisitContext& visit, Lines& lines, std::string& comment) {
    const Group group = kDiagnoses[visit.diagnosis].group;
    const GroupTexts texts = TextsOf(group);
    const int count = LineCount(random);
    lines.Add(VitalSigns(random, visit));
    // Findings of the group, without repeating one, then the follow-up.
    std::uint32_t used = 0;
    while (lines.count < count - (count > 2 ? 1 : 0) &&
           std::popcount(used) < static_cast<int>(texts.findings.size())) {
        const std::size_t i = random.Below(texts.findings.size());
        if (used & (1u << i)) continue;
        used |= 1u << i;
        lines.Add(Expand(random, texts.findings[i]));
    }
    while (lines.count < count) lines.Add(random.Pick(kFollowUps));
    if (random.Percent(35)) {
        comment = "Néant";
    } else if (random.Percent(25)) {
        comment = random.Pick({"Contrôle", "Renouvellement du traitement", "Certificat médical délivré"});
    } else {
        comment = texts.comments[random.Below(texts.comments.size())];
    }
}

void ExamText(DemoRandom& random, const VisitContext& visit, Lines& lines, std::string& comment) {
    const ExamKind& exam = kExams[ExamFor(random, kDiagnoses[visit.diagnosis].group)];
    const int count = std::min(LineCount(random), exam.lineCount);
    for (int i = 0; i < count; ++i) lines.Add(Expand(random, exam.lines[i]));
    if (random.Percent(15) && lines.count < 6)
        lines.Add(random.Pick(
            {"Résultats normaux", "À comparer au bilan précédent", "Résultats apportés ce jour"}));
    comment = random.Percent(10) ? "Néant" : exam.name;
}

int Prescription(DemoRandom& random, const VisitContext& visit, std::array<PrescriptionLine, 10>& lines) {
    const std::span<const Drug> own = DrugsOf(kDiagnoses[visit.diagnosis].group);
    const std::span<const Drug> general = kGeneralDrugs;
    const int wanted = std::min(LineCount(random), 6);
    const bool chronic = kDiagnoses[visit.diagnosis].chronic;
    int count = 0;
    const Drug* chosen[10] = {};
    for (int attempt = 0; attempt < 40 && count < wanted; ++attempt) {
        const bool fromOwn = count == 0 || random.Percent(65);
        const std::span<const Drug> from = fromOwn ? own : general;
        const Drug& drug = from[random.Below(from.size())];
        if (!DrugSuits(drug, visit.age)) continue;
        bool repeated = false;
        for (int i = 0; i < count; ++i) repeated = repeated || chosen[i] == &drug;
        if (repeated) continue;
        chosen[count] = &drug;
        lines[count] = {drug.name,
                        std::to_string(chronic ? random.Pick({1, 2, 3, 3}) : random.Pick({1, 1, 1, 2})),
                        drug.posology};
        ++count;
    }
    if (count == 0) lines[count++] = {"Paracétamol 500 mg cp", "1", "1 cp x 3/j si douleur"};
    return count;
}

void MemoValues(DemoRandom& random, const VisitContext& visit, std::array<std::string, 5>& values) {
    for (std::string& value : values) value.clear();
    char text[16];
    int weight;
    if (visit.age < 12) {
        weight = visit.age == 0 ? random.Between(3, 10) : 8 + visit.age * 3 + random.Between(-2, 4);
    } else if (visit.age < 16) {
        weight = random.Between(30, 60);
    } else {
        weight = visit.sex == 1 ? random.Between(48, 92) : random.Between(56, 105);
    }
    if (random.Percent(30)) {
        std::snprintf(text, sizeof text, "%d.%d", weight, random.Between(1, 9));
    } else {
        std::snprintf(text, sizeof text, "%d", weight);
    }
    values[0] = text;
    if (visit.age >= 12) {
        const int systolic = random.Between(10, visit.age > 50 ? 17 : 14);
        std::snprintf(text, sizeof text, "%d/%d", systolic, random.Between(6, systolic > 14 ? 10 : 9));
        values[1] = text;
    }
    if (kDiagnoses[visit.diagnosis].group == Group::Diabetes) {
        const int glycaemia = random.Between(70, 299);  // hundredths of g/l
        std::snprintf(text, sizeof text, "%d.%02d", glycaemia / 100, glycaemia % 100);
        values[2] = text;
    }
}

}  // namespace orvane::demo
