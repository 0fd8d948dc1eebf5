"""What the checks of the real program share: sessions to run it in, and
the ways to wait for and look at what it does."""
