// A lower layer calling up: the higher layer's function is declared by hand, so no include gives it away.
int scoreFromAbove();

int lowerCallsUp() { return scoreFromAbove() + 1; }
int lowerHelper() { return 2; }
