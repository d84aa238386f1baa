#pragma once
class QImage;
class QLabel;

// Paints the picture into the box, fitted with the aspect-fit rule (never enlarged) and centred; the box
// is cleared first. A null picture leaves the box as it is.
void PintaAjustada(const QImage& Imagen, QLabel* Destino);
