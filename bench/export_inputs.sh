# The export tool's memory on huge inputs: the peak resident size of
# telmox-export for 200 MB sparse inputs of every kind it reads (a
# schematic, a parts list, a CSV of NUL bytes) and for the largest CSV it
# takes. Reports the figures; asserts nothing.
#   bash bench/export_inputs.sh PATH-TO-telmox-export
set -u
EXPORT=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
truncate -s 200M HUGE.SCH
truncate -s 200M HUGE.PRT
truncate -s 200M NUL.csv
python3 -c 'import sys; sys.stdout.write("Part ID,Part Number,Value\n" + "a,b,c\n" * 349000)' >MAX.csv
for pair in "HUGE.SCH huge.png" "HUGE.PRT huge.csv" "NUL.csv NUL.PRT" "MAX.csv MAX2.PRT"; do
    python3 - "$EXPORT" $pair <<'PY'
import resource, subprocess, sys, time
start = time.time()
rc = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"export inputs: {sys.argv[2]} ({__import__('os').path.getsize(sys.argv[2]) / 1048576:.1f} MB) -> {sys.argv[3]}: "
      f"peak {peak:.1f} MB, {time.time() - start:.2f} s, exit {rc}")
PY
done
