// A higher layer using the one below it, as it may.
int lowerHelper();

int scoreFromAbove() { return lowerHelper() * 3; }
