#!/usr/bin/env bash
# Runs every scenario that needs neither the hall server nor the Java part under the browser build's
# node program, and the same scenario under the native program: each must pass under node, and
# where the scenario (every file of its chain) sets its date, so that the run does not depend on the
# wall clock, both must print the same --digest.
#   node_scenarios.sh NATIVE_GAMEHALL NODE_GAMEHALL_JS [JOBS]
set -euo pipefail
native=$(realpath "$1")
node_js=$(realpath "$2")
jobs=${3:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
scenarios=$(cd "$here/../scenarios" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The node program as one command, as run_scenario.sh expects of a program.
cat >"$work/gamehall-node" <<EOF
#!/bin/sh
exec node --no-experimental-fetch --stack-size=4000 "$node_js" "\$@"
EOF
chmod +x "$work/gamehall-node"

# The first files of chains and the files on their own; a file another names with "# then:" runs
# only in that chain.
chained=$(sed -n 's/^# then:[[:space:]]*//p' "$scenarios"/*/*.scn | xargs -r -n1 basename | sort -u)
list=()
for file in "$scenarios"/*/*.scn; do
  grep -q "^# \(java\|hallserver\):" "$file" && continue
  grep -qxF "$(basename "$file")" <<<"$chained" && continue
  list+=("$file")
done

# True when FILE and every later file of its chain set their date: then the run is the same at
# any wall-clock time.
sets_dates() {
  local part=$1 next
  while :; do
    grep -q "^date " "$part" || return 1
    next=$(sed -n 's/^# then:[[:space:]]*//p' "$part" | head -n 1)
    [ -n "$next" ] || return 0
    part=$(dirname "$part")/$next
  done
}

# One scenario: its outcome in its own folder's "result".
run_one() {
  local file=$1 name out
  name=$(basename "$(dirname "$file")").$(basename "$file" .scn)
  out=$work/$name
  mkdir -p "$out"
  if ! (cd "$out" && "$scenarios/run_scenario.sh" "$work/gamehall-node" "$file" --digest >"$out/node.log" 2>&1); then
    echo "FAIL $name: failed under node" >>"$out/result"
    sed 's/^/    /' "$out/node.log" | tail -n 20 >>"$out/result"
    return
  fi
  if sets_dates "$file"; then
    (cd "$out" && "$scenarios/run_scenario.sh" "$native" "$file" --digest >"$out/native.log" 2>&1) || true
    local a b
    a=$(grep '^digest ' "$out/node.log" || true)
    b=$(grep '^digest ' "$out/native.log" || true)
    if [ -z "$a" ] || [ "$a" != "$b" ]; then
      echo "FAIL $name: node printed '${a//$'\n'/ }', the native program '${b//$'\n'/ }'" >>"$out/result"
      return
    fi
    echo "ok $name, digest as native" >>"$out/result"
    return
  fi
  echo "ok $name" >>"$out/result"
}
export -f run_one sets_dates
export work scenarios native

start=$SECONDS
printf '%s\n' "${list[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}
cat "$work"/*/result >"$work/results"
grep -v '^ok ' "$work/results" || true
passed=$(grep -c '^ok ' "$work/results" || true)
failed=$(grep -c '^FAIL ' "$work/results" || true)
echo "the scenarios under node took $((SECONDS - start)) s; $(grep -c 'digest as native' "$work/results" || true) printed the native program's digest"
echo "scenarios: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
