# Sourced by the tests whose waits end at a ceiling of seconds. Bash's
# SECONDS follows the wall clock, which a time service steps (a fresh machine
# setting its date, a resumed virtual machine catching up): a step forward
# ends every wait at once, a step back stretches it. The machine's uptime
# moves only with time itself.

# Sets `now` to the whole seconds the machine has been up.
steady_now() {
  local rest
  read -r now rest </proc/uptime
  now=${now%.*}
}

# Sets `end` to `seconds` from now.
steady_deadline() {
  steady_now
  end=$((now + $1))
}

# True until the deadline in `end` has passed.
steady_before() {
  steady_now
  [ "$now" -lt "$end" ]
}
