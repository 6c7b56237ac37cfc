# Read by the encoder benchmarks (`. common.sh`): they need hyperfine, work in $work, a temporary
# folder removed on exit, and read their times from hyperfine's CSV export with median.
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() {  # the median time of the named command in a hyperfine CSV export
    awk -F, -v name="$2" '$1 == name { print $4 }' "$1"
}
