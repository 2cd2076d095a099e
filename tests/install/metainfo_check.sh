#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the metainfo with both AppStream validators, offline and at their
# strictest:
#   appstreamcli validate --pedantic --no-net
#   appstream-util validate-strict --nonet
# Debian 12's validators are older than some of what the file says:
# - appstreamcli 0.16.1 does not know <developer id><name> (AppStream 1.0), so it
#   notes "unknown-tag developer" as an info. <developer_name> stands beside it
#   for the readers of that age, software centres included.
# - appstream-util 0.8.2 knows none of <developer>, <supports> and <branding>
#   ("XML data contains unknown tag", which names none of them), and in strict
#   mode wants translations of <name>, <summary> and <description>, which an
#   English-only program does not have.
# Exactly those are let stand: the unknown-tag complaint only when the same file
# without those three elements draws none, so a misspelt tag still fails. The
# pedantic note on the upper-case letters of the application id stays too: the
# id names the desktop entry, the icon and the window's desktop file name.
#   metainfo_check.sh METAINFO
set -euo pipefail
metainfo=$1
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

said=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fault "appstreamcli validate fails"
echo "$said"
unexpected=$(grep -E '^[EWIP]: ' <<<"$said" |
  grep -vE '^I: [^ ]+ unknown-tag developer$' | grep -vE '^P: [^ ]+ cid-contains-uppercase-letter ' || true)
[ -z "$unexpected" ] || fault "appstreamcli: $unexpected"

said=$(appstream-util validate-strict --nonet "$metainfo" 2>&1 || true)
echo "$said"
unexpected=$(grep -E '^• ' <<<"$said" | grep -vE '^• translations-required +: <(name|summary|description)> has no translations$' |
  grep -vE '^• tag-invalid +: XML data contains unknown tag$' || true)
[ -z "$unexpected" ] || fault "appstream-util: $unexpected"
if grep -q 'XML data contains unknown tag' <<<"$said"; then
  # The same file less the three elements appstream-util 0.8.2 does not know.
  python3 - "$metainfo" "$work/older.metainfo.xml" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for tag in ("developer", "supports", "branding"):
    text = re.sub(r"\n *<%s\b[^>]*>.*?</%s>" % (tag, tag), "", text, flags=re.S)
open(sys.argv[2], "w", encoding="utf-8").write(text)
EOF
  if appstream-util validate-strict --nonet "$work/older.metainfo.xml" 2>&1 | grep -q 'unknown tag'; then
    fault "appstream-util finds an unknown tag besides <developer>, <supports> and <branding>"
  fi
fi
# appstream-util's ordinary validation has no such allowance.
appstream-util validate --nonet "$metainfo" || fault "appstream-util validate fails"

for element in '<project_license>GPL-3.0-or-later</project_license>' '<metadata_license>CC0-1.0</metadata_license>' \
  '<update_contact>' '<developer id=' '<supports>' '<requires>' '<branding>' '<display_length'; do
  grep -qF "$element" "$metainfo" || fault "the metainfo lacks $element"
done
[ "$faults" -eq 0 ] || exit 1
echo "metainfo valid for both validators, with only the allowances above"
