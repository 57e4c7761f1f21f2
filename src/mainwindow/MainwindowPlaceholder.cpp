// Replaced as soon as this subsystem has code of its own.
