#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked source file says its licence in the first lines, the way tools
# read it: "SPDX-License-Identifier: GPL-3.0-or-later" (after a #! line, an
# XML declaration or the like).
#   spdx_headers_test.sh SOURCE_DIR   exit 77 outside a git work tree
set -euo pipefail
top=$1
git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git work tree: nothing to check" >&2; exit 77; }
lacking=()
checked=0
while IFS= read -r -d '' file; do
  [ -f "$top/$file" ] || continue
  checked=$((checked + 1))
  head -n 5 "$top/$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || lacking+=("$file")
done < <(git -C "$top" ls-files -z -- '*.cpp' '*.h' '*.py' '*.sh' '*.cmake' 'CMakeLists.txt' '**/CMakeLists.txt')
if [ ${#lacking[@]} -gt 0 ]; then
  echo "FAIL: ${#lacking[@]} of $checked source files have no SPDX-License-Identifier: GPL-3.0-or-later line in their first five lines:" >&2
  printf '  %s\n' "${lacking[@]}" >&2
  exit 1
fi
echo "all $checked tracked source files carry SPDX-License-Identifier: GPL-3.0-or-later"
