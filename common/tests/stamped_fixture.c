/* A tiny shared library: the build stamps one copy with its version and leaves another bare. */
int rinvo_stamped_fixture(void) { return 1; }
