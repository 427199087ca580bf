#!/usr/bin/env bash
# Regenerates the user guide: builds the program's tools, makes a small demo practice, takes a
# picture of every screen under a virtual X server (resources/guide/pictures/) and renders
# resources/guide/guide.html with those pictures into build/Orvane/Guide_Orvane.pdf.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF >/dev/null
cmake --build build --target orvane-shots orvane-demo orvane-guide orvane_stage

# The demo practice: a copy of the staged installation, filled by orvane-demo up to today, so
# that the day's recap and appointments show rows. Its folder has a fixed name, since the
# archive screens show it.
demo_root="${TMPDIR:-/tmp}/orvane-guide"
practice="$demo_root/Orvane"
rm -rf "$demo_root"
mkdir -p "$practice"
trap 'rm -rf "$demo_root"' EXIT
for f in VXM_00.MDB BNK_00.MDB VXM.CFG system.mdw; do cp build/Orvane/$f "$practice/"; done
cp build/Orvane/*.RPT build/Orvane/*.rpt "$practice/" 2>/dev/null || true
cp "$practice/VXM_00.MDB" "$practice/VXM_Base.MDB"
cp "$practice/BNK_00.MDB" "$practice/BNK_ONE.MDB"
chmod u+w "$practice"/*
build/tools/orvane-demo --seed 1 --patients 300 --consultations 15000 --appointments 120 \
  --until "$(date +%d/%m/%Y)" --bank-db "$practice/BNK_ONE.MDB" --bank-movements 600 "$practice/VXM_Base.MDB"
# A few certificate and request templates (the demo makes none), so that the certificate, the
# request and their template screens show some. Names sort with the program's own collation.
sqlite3 "$practice/VXM_Base.MDB" <<SQL
.load $(pwd)/build/Orvane/orvane_french
INSERT INTO Modele_C (Ordre, Titre, L1, L2, L3) VALUES
  (1, 'Aptitude au sport', 'Je soussigné, Docteur en médecine, certifie avoir examiné ce jour',
   'et n''avoir constaté aucune contre-indication apparente', 'à la pratique du sport en compétition.'),
  (2, 'Arrêt de travail', 'Je soussigné, Docteur en médecine, certifie avoir examiné ce jour',
   'dont l''état de santé nécessite un arrêt de travail', 'de trois jours, sauf complications.'),
  (3, 'Bonne santé', 'Je soussigné, Docteur en médecine, certifie avoir examiné ce jour',
   'et n''avoir constaté aucun signe de maladie contagieuse.', NULL);
INSERT INTO Modele_D (Num, denom, Obs, Ordre, C1, C2, C3, C4) VALUES
  (1, 'Bilan sanguin', 'Adulte', 1, 'FNS', 'Glycémie à jeun', 'Urée, créatinine', 'Bilan lipidique'),
  (2, 'Bilan thyroïdien', 'Adulte', 2, 'TSH', 'T4 libre', NULL, NULL),
  (3, 'Radiographie thoracique', 'Face', 3, 'Radiographie du thorax de face', NULL, NULL, NULL);
SQL
# Two archives, so that the archive and import screens list some.
mkdir -p "$practice/Archives"
for days in 7 0; do cp "$practice/VXM_Base.MDB" "$practice/Archives/$(date -d "-$days days" +%Y%m%d).VXM"; done

# The pictures, on a real X server of a fixed size; the old ones go, so that a screen removed
# from the program leaves no picture behind.
pictures=resources/guide/pictures
mkdir -p "$pictures"
rm -f "$pictures"/*.png
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
  xvfb-run -a -s "-screen 0 1280x1024x24" build/tools/orvane-shots "$practice" "$pictures"

# The guide, as the build stages it.
QT_QPA_PLATFORM=offscreen build/tools/orvane-guide resources/guide/guide.html build/Orvane/Guide_Orvane.pdf
echo "Guide: $(pwd)/build/Orvane/Guide_Orvane.pdf"
