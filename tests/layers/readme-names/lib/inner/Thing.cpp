// A folder with code and no README.
int inner() { return 0; }
