# Sourced by the tests that run a program whose output nobody reads any more
# (a terminal closed under it, `program | head -0`).

# Runs the command that follows with standard output and error on a pipe
# whose reader has gone, and with SIGPIPE as a shell leaves it (ending the
# program by default). The command takes the place of the shell that runs
# this: call it in the background (its pid is then `$!`) or in a subshell.
unread_output() {
  exec perl -e '$SIG{PIPE} = "DEFAULT"; pipe(my $r, my $w) or die; close $r;
                open(STDOUT, ">&", $w) or die; open(STDERR, ">&", $w) or die; exec { $ARGV[0] } @ARGV' -- "$@"
}
