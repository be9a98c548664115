// The link check of one floor: this empty program is linked with the whole
// floor and only the floors below it, so a call from the floor into a
// higher one has nothing to resolve to and fails the build.
int main() { return 0; }
