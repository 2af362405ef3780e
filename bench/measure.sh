# Sourced by the bench scripts: measure COMMAND... prints "WALL CPU PEAK_KB", the best wall and CPU
# (user + system) seconds of $runs runs and the largest peak resident size; $work holds its scratch.
measure() {
  local best="" cpu="" peak=0 wall user sys kb
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -o "$work/time" -f "%e %U %S %M" "$@" >/dev/null 2>&1 || true
    read -r wall user sys kb < <(tail -n 1 "$work/time")
    best=$(awk -v a="$wall" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
    cpu=$(awk -v a="$user" -v s="$sys" -v b="$cpu" 'BEGIN { print (b == "" || a + s < b) ? a + s : b }')
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  echo "$best $cpu $peak"
}
