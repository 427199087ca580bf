#!/bin/sh
# orvane-sauvegarde-serveur.sh: the nightly backup of a practice's PostgreSQL database.
#
#   orvane-sauvegarde-serveur.sh [--dossier FOLDER] [--base NAME] [--hote HOST] [--port N]
#                                [--utilisateur ROLE] [--jours N]
#
# Each option may come from the environment instead: ORVANE_SAUVEGARDE_DOSSIER,
# ORVANE_SAUVEGARDE_BASE (or PGDATABASE), PGHOST, PGPORT, PGUSER, ORVANE_SAUVEGARDE_JOURS.
# ORVANE_PG_BIN names the folder of pg_dump and pg_restore when they are not on the PATH.
#
# It writes "pg_dump -Fc" of the database into FOLDER as orvane-NAME-YYYYMMDD-HHMMSS.dump:
# first under a temporary name, checked with "pg_restore --list", then renamed, so that a
# file under a final name is always a whole backup. Then the backups of NAME dated more than
# N days ago (default 30) are removed; never when tonight's backup failed. Exit status: 0
# done, 1 the backup failed (the message says why), 2 wrong arguments.
#
# Passwords: never on the command line nor in PGPASSWORD. The role's password, when the
# server asks one, goes in ~/.pgpass of the user that runs the backup (or the file named by
# PGPASSFILE), readable by that user only (chmod 600), one line
#   HOST:PORT:NAME:ROLE:PASSWORD
# A role that the server knows by its Unix login (peer) or a client certificate needs none.
#
# Every night at 02:30, from the crontab of the user that owns the backups (crontab -e):
#
#   30 2 * * * /opt/orvane/orvane-sauvegarde-serveur.sh --dossier /srv/sauvegardes/orvane --base cabinet --hote localhost --utilisateur sauvegarde >>/var/log/orvane/sauvegarde.log 2>&1
#
# or with a systemd timer (systemctl daemon-reload; systemctl enable --now
# orvane-sauvegarde.timer; "systemctl list-timers" shows the next run, "journalctl -u
# orvane-sauvegarde" the messages):
#
#   /etc/systemd/system/orvane-sauvegarde.service
#     [Unit]
#     Description=Sauvegarde de la base Orvane
#     Wants=network-online.target
#     After=network-online.target postgresql.service
#     [Service]
#     Type=oneshot
#     User=sauvegarde
#     Environment=ORVANE_SAUVEGARDE_DOSSIER=/srv/sauvegardes/orvane
#     Environment=ORVANE_SAUVEGARDE_BASE=cabinet
#     Environment=PGHOST=localhost
#     Environment=PGUSER=sauvegarde
#     ExecStart=/opt/orvane/orvane-sauvegarde-serveur.sh
#
#   /etc/systemd/system/orvane-sauvegarde.timer
#     [Unit]
#     Description=Sauvegarde nocturne de la base Orvane
#     [Timer]
#     OnCalendar=*-*-* 02:30:00
#     Persistent=true
#     [Install]
#     WantedBy=timers.target
#
# Persistent=true runs a night that the machine missed (switched off) when it next starts.

set -u

program=orvane-sauvegarde-serveur

fail() {
    echo "$program: $*" >&2
    exit 1
}

usage() {
    echo "$program: $*" >&2
    echo "usage: $program [--dossier DOSSIER] [--base NOM] [--hote HOTE] [--port N] [--utilisateur ROLE] [--jours N]" >&2
    exit 2
}

dossier=${ORVANE_SAUVEGARDE_DOSSIER:-}
base=${ORVANE_SAUVEGARDE_BASE:-${PGDATABASE:-}}
hote=${PGHOST:-}
port=${PGPORT:-}
utilisateur=${PGUSER:-}
jours=${ORVANE_SAUVEGARDE_JOURS:-30}

while [ $# -gt 0 ]; do
    option=$1
    case ${option%%=*} in
        *pass* | *pwd* | *mdp*)
            usage "${option%%=*} : aucun mot de passe en argument ; il va dans ~/.pgpass (ou le fichier PGPASSFILE), lisible par son seul propriétaire"
            ;;
    esac
    case $option in
        --*=*)
            value=${option#*=}
            option=${option%%=*}
            shift
            ;;
        --*)
            case $option in
                --help) ;;
                *)
                    [ $# -ge 2 ] || usage "$option: valeur attendue"
                    value=$2
                    shift
                    ;;
            esac
            shift
            ;;
        *) usage "argument inattendu : $option" ;;
    esac
    case $option in
        --help)
            sed -n '2,/^$/s/^# \{0,1\}//p' "$0"
            exit 0
            ;;
        --dossier) dossier=$value ;;
        --base) base=$value ;;
        --hote) hote=$value ;;
        --port) port=$value ;;
        --utilisateur) utilisateur=$value ;;
        --jours) jours=$value ;;
        *) usage "option inconnue : $option" ;;
    esac
done

if [ -n "${PGPASSWORD:-}" ]; then
    usage "PGPASSWORD est refusé : le mot de passe va dans ~/.pgpass (ou le fichier PGPASSFILE), lisible par son seul propriétaire"
fi
[ -n "$dossier" ] || usage "dossier des sauvegardes attendu (--dossier ou ORVANE_SAUVEGARDE_DOSSIER)"
[ -n "$base" ] || usage "base attendue (--base ou ORVANE_SAUVEGARDE_BASE)"
# The names the server's setup takes: a lower-case letter, then lower-case letters, digits, "_".
case $base in
    [a-z]*) ;;
    *) usage "nom de base refusé : $base" ;;
esac
case $base in
    *[!a-z0-9_]*) usage "nom de base refusé : $base" ;;
esac
if [ -n "$utilisateur" ]; then
    case $utilisateur in
        [a-z]*) ;;
        *) usage "nom d'utilisateur refusé : $utilisateur" ;;
    esac
    case $utilisateur in
        *[!a-z0-9_]*) usage "nom d'utilisateur refusé : $utilisateur" ;;
    esac
fi
case $port in
    '') ;;
    *[!0-9]*) usage "port refusé : $port" ;;
esac
case $jours in
    '' | *[!0-9]* | 0) usage "nombre de jours refusé : $jours (un entier, au moins 1)" ;;
esac
jours=$((jours + 0))
[ -d "$dossier" ] || fail "$dossier : dossier absent"
[ -w "$dossier" ] || fail "$dossier : écriture refusée"

# pg_dump and pg_restore: ORVANE_PG_BIN, the PATH, or else the newest server installed.
bin=${ORVANE_PG_BIN:-}
if [ -z "$bin" ] && ! command -v pg_dump >/dev/null 2>&1; then
    newest=0
    for candidate in /usr/lib/postgresql/*/bin; do
        version=${candidate#/usr/lib/postgresql/}
        version=${version%/bin}
        case $version in '' | *[!0-9]*) continue ;; esac
        if [ -x "$candidate/pg_dump" ] && [ "$version" -gt "$newest" ]; then
            newest=$version
            bin=$candidate
        fi
    done
fi
pg_dump=${bin:+$bin/}pg_dump
pg_restore=${bin:+$bin/}pg_restore
command -v "$pg_dump" >/dev/null 2>&1 || fail "pg_dump introuvable (paquet postgresql-client, ou ORVANE_PG_BIN)"
command -v "$pg_restore" >/dev/null 2>&1 || fail "pg_restore introuvable (paquet postgresql-client, ou ORVANE_PG_BIN)"

# The connection, without any password: -w never asks one, libpq reads ~/.pgpass.
set -- -w
[ -n "$hote" ] && set -- "$@" -h "$hote"
[ -n "$port" ] && set -- "$@" -p "$port"
[ -n "$utilisateur" ] && set -- "$@" -U "$utilisateur"

# The backups hold patients' records: only their owner reads them.
umask 077
stamp=$(date +%Y%m%d-%H%M%S)
final="$dossier/orvane-$base-$stamp.dump"
temp="$dossier/.orvane-$base-$stamp.dump.partiel"
trap 'rm -f "$temp"' EXIT
trap 'exit 1' HUP INT TERM

[ -e "$final" ] && fail "$final existe déjà"
if ! "$pg_dump" "$@" -Fc -f "$temp" "$base"; then
    fail "la sauvegarde de la base $base a échoué (voir le message de pg_dump ci-dessus) ; aucun fichier écrit"
fi
if ! "$pg_restore" --list "$temp" >/dev/null; then
    fail "la sauvegarde de la base $base est illisible par pg_restore ; aucun fichier écrit"
fi
sync "$temp" 2>/dev/null
mv -f "$temp" "$final" || fail "$final : renommage impossible"
sync "$dossier" 2>/dev/null
echo "$program: $final ($(wc -c <"$final" | tr -d ' ') octets)"

# The backups of this database dated more than N days ago, by the date in their names; the
# files of other databases and any other file stay.
limite=$(date -d "$jours days ago" +%Y%m%d) || fail "date: la limite de $jours jours ne se calcule pas"
for old in "$dossier/orvane-$base-"*.dump; do
    [ -f "$old" ] || continue
    day=${old#"$dossier/orvane-$base-"}
    day=${day%%-*}
    case $day in
        [0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]) ;;
        *) continue ;;
    esac
    if [ "$day" -lt "$limite" ]; then
        rm -f "$old" && echo "$program: $old supprimée (plus de $jours jours)"
    fi
done
exit 0
