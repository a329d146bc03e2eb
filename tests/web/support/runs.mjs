// The runs the browser tests play: a level, a seed, the checkpoints (seconds)
// and the simulator's --input script, line by line.
export const RUNS = [
  {
    name: 'level 1-1: turning, thrusting and firing from the keyboard',
    area: 1, level: 1, seed: 3, shots: [2, 9, 24],
    input: ['0.5 fire down', '1.0 right down', '1.6 right up', '2.0 thrust down', '3.2 thrust up',
            '4.0 left down', '4.5 left up', '7.5 fire up'],
  },
  {
    name: 'level 2-3: taps on the field and a pause in the middle',
    area: 2, level: 3, seed: 11, shots: [3, 8, 20],
    input: ['0.2 thrust down', '1.0 thrust up', '1.5 tap 200 40', '2.0 fire down', '3.5 pause down',
            '3.6 pause up', '4.5 pause down', '4.6 pause up', '5.0 right down', '6.5 right up', '7.0 fire up'],
  },
  {
    name: 'level 4-4: a boss fight',
    area: 4, level: 4, seed: 29, shots: [4, 8, 12],
    input: ['0.3 fire down', '2.0 left down', '2.8 left up', '3.0 thrust down', '3.4 thrust up',
            '6.0 right down', '7.0 right up', '11.0 fire up'],
  },
];
