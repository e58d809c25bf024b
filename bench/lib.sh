# shellcheck shell=bash disable=SC2034,SC2154 # it reads and sets the caller's variables, as said here
# The measuring steps of bench/run, on their own so that a test can hold them to failing
# loudly. The caller sets out (a folder for scratch files), runs and fresh.

fail() {
  echo "bench: $*" >&2
  exit 1
}

# One run of a command: sets run_ms (wall), run_cpu (processor time of it and of the processes
# it waited for) and run_kib (largest resident set); stops the bench when the command fails.
measure() {
  local step="$1" rc timing
  shift
  timing=$("${BASH_SOURCE[0]%/*}/measure.py" "$out/stderr.tmp" "$@") || fail "$step: cannot time $*"
  read -r run_ms run_cpu run_kib rc <<<"$timing"
  if [ "$rc" != 0 ]; then
    sed 's/^/  /' "$out/stderr.tmp" >&2
    fail "$step failed (exit $rc): $*"
  fi
}

# shellcheck disable=SC2312 # bench/run sets pipefail
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%.0f", v[int((NR+1)/2)]}'; }
# shellcheck disable=SC2312
median_ratio() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%.2f", v[int((NR+1)/2)]}'; }

# RUNS pairs of (ours, reference). Sets ours_ms, ours_cpu, ref_ms, ref_cpu (medians), ratio and
# cpu_ratio (medians of the pairs' ratios of wall and of processor time) and ours_kib (the
# largest peak). Before each of our runs the file named by fresh is removed, so formats that
# merge into an earlier "Client.list" measure the same work.
pairs() {
  local label="$1" ours="$2" reference="$3" i
  local ours_wall=() ours_proc=() ref_wall=() ref_proc=() wall_ratios=() cpu_ratios=()
  ours_kib=0
  for ((i = 0; i < runs; i++)); do
    [ -n "$fresh" ] && rm -f "$fresh"
    measure "$label: ours" bash -c "$ours"
    ours_wall+=("$run_ms")
    ours_proc+=("$run_cpu")
    [ "$run_kib" -gt "$ours_kib" ] && ours_kib=$run_kib
    measure "$label: reference" bash -o pipefail -c "$reference"
    ref_wall+=("$run_ms")
    ref_proc+=("$run_cpu")
    wall_ratios+=("$(awk -v a="${ours_wall[-1]}" -v b="$run_ms" 'BEGIN { printf "%.4f", a / (b > 0 ? b : 0.1) }')")
    cpu_ratios+=("$(awk -v a="${ours_proc[-1]}" -v b="$run_cpu" 'BEGIN { printf "%.4f", a / (b > 0 ? b : 0.1) }')")
  done
  ours_ms=$(median "${ours_wall[@]}")
  ours_cpu=$(median "${ours_proc[@]}")
  ref_ms=$(median "${ref_wall[@]}")
  ref_cpu=$(median "${ref_proc[@]}")
  ratio=$(median_ratio "${wall_ratios[@]}")
  cpu_ratio=$(median_ratio "${cpu_ratios[@]}")
}

# A conversion that ends without error but writes far fewer workstations than the source holds
# is a failure too.
check_written() {
  local label="$1" list="$2" n="$3" written
  written=$(grep -c '^\[' "$list" || true)
  [ "$written" -ge $((n * 9 / 10)) ] || fail "$label: wrote $written of $n workstations to $list"
}

